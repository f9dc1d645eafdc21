// The array behind mxArray, shared by both engine libraries: each compiles
// it in (neither exports it), and an array made by one is freed by the
// other, so the layout is the same for both and memory comes from the
// global allocator.
//
// The stored form that carries an array to Octave and back is binary and
// exact: per array a kind byte (1 double, 2 character, 3 cell), rows and
// columns as u64, then rows x columns doubles, bytes or arrays, in column
// order, in the machine's byte order. The Octave side of it is in
// OctaveHelpers.cpp.
#pragma once
#include "platform/engine/EngineApi.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct VelmoraArray {
    enum class Kind : std::uint8_t { Double = 1, Char = 2, Cell = 3 };

    Kind kind = Kind::Double;
    std::size_t rows = 0, columns = 0;
    std::vector<double> reals;                          // Double
    std::string chars;                                  // Char
    std::vector<std::unique_ptr<VelmoraArray>> cells;   // Cell

    std::size_t Count() const { return rows * columns; }
};

namespace engine {

// Null when rows x columns does not fit in memory's counts.
std::unique_ptr<VelmoraArray> MakeDoubleArray(std::size_t rows, std::size_t columns);

// The stored form of an array.
std::string StoreArray(const VelmoraArray& array);
// The array of a stored form; nothing when the bytes are not exactly one
// array (cut short, bad kind, sizes beyond what the bytes hold, cells
// nested deeper than 64).
std::unique_ptr<VelmoraArray> LoadArray(const std::string& bytes);

} // namespace engine
