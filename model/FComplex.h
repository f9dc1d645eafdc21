// FComplex: one complex value of two floats (real, imaginary). Arrays of
// complex spectra in the FFT code use the same interleaved layout (real at
// float 2k, imaginary at float 2k + 1). A plain value type: any thread.
#pragma once

#include <cmath>

struct FComplex {
    float re = 0.0f;
    float im = 0.0f;

    FComplex() = default;
    FComplex(float real, float imaginary) : re(real), im(imaginary) {}

    void Set(float real, float imaginary)
    {
        re = real;
        im = imaginary;
    }
    FComplex Scaled(float factor) const { return {re * factor, im * factor}; }
    float Abs() const { return std::sqrt(re * re + im * im); }
    float Norm() const { return re * re + im * im; }
};

static_assert(sizeof(FComplex) == 2 * sizeof(float), "FComplex is two packed floats");
