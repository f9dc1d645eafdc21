// The complex spectra of both channels of a click, computed into work arrays
// that the caller keeps between clicks (they are reallocated only when the
// transform length changes). The delay and envelope measures use them; the
// click's own cached spectra are left alone.
//
// A value type; each user keeps its own (the measures keep one per thread).
#pragma once
#include <array>
#include <cstdint>
#include <vector>

struct ChannelSpectra {
    int m = 0;                                   // transform length L = 2^m
    std::array<std::vector<float>, 2> channel;   // L complex values each, interleaved; values L/2.. are 0
    std::vector<float> real;                     // work space of L floats

    int Length() const { return 1 << m; }
    // Sizes the arrays for L = 2^m and clears both spectra.
    void Prepare(int log2Length);
    // Windows n interleaved frames (the window type of an analysis block)
    // into L zero-padded values per channel and transforms them.
    void Transform(const std::int16_t* frames, int n, int window, int log2Length);
    // Transforms one channel given as L real values (the work space is used).
    void TransformReal(int c, const float* values, int count);
};

// Log2 of the smallest power of two not below length (at least 1).
int Log2Ceiling(int length);
