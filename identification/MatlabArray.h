// Arrays of the Matlab engine held by the program: destroyed with the
// array library's mxDestroyArray when the holder goes, so that every way
// out of a feature frees what it made; and the arrays the features build
// and read.
//
// GUI thread only; the process-wide engine module (MatlabEngine.h) must be
// bound.
#pragma once
#include "platform/engine/EngineApi.h"

#include <memory>
#include <optional>
#include <string>

class OldClick;

struct MatlabArrayDelete {
    void operator()(mxArray* array) const;
};
using MatlabArray = std::unique_ptr<mxArray, MatlabArrayDelete>;

// "clickWave": a real 2 x n matrix of the click's n frames (n from its
// current header copy), column k holding frame k, row 1 the first channel
// and row 2 the second, the raw samples as doubles. Null when the click
// has frames but its waveform cannot be read.
MatlabArray MakeClickWave(OldClick& click);

// The characters of a character array, read into a buffer of rows x
// columns + 1; nothing for an array that holds no characters.
std::optional<std::string> MatlabText(const mxArray* array);
