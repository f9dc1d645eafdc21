// The six data windows of the FFT settings. Every cosine window divides by
// L - 1 except Blackman-Harris, whose periodic form divides by L.
#include "model/DataWindow.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;

double rectangular(int, int) { return 1.0; }

double hamming(int i, int length) { return 0.54 - 0.46 * std::cos(kTwoPi * i / (length - 1)); }

double hanning(int i, int length) { return 0.5 - 0.5 * std::cos(kTwoPi * i / (length - 1)); }

double triangular(int i, int length)
{
    const double ramp = 2.0 * i / (length - 1);
    return i <= (length - 1) / 2 ? ramp : 2.0 - ramp;
}

double blackman(int i, int length)
{
    const double x = kTwoPi * i / (length - 1);
    return 0.42 - 0.5 * std::cos(x) + 0.08 * std::cos(2 * x);
}

double blackmanHarris(int i, int length)
{
    const double x = kTwoPi * i / length;
    return 0.35875 - 0.48829 * std::cos(x) + 0.14128 * std::cos(2 * x) - 0.01168 * std::cos(3 * x);
}

using WeightFunction = double (*)(int, int);
constexpr WeightFunction kWeights[kDataWindowCount] = {
    rectangular, hamming, hanning, triangular, blackman, blackmanHarris,
};

bool validType(int type) { return type >= 0 && type < kDataWindowCount; }

} // namespace

double DataWindowWeight(int type, int i, int length)
{
    // The forms divide by L - 1; a one-point window keeps its sample.
    if (!validType(type) || length <= 1)
        return 1.0;
    return kWeights[type](i, length);
}

void FftWindow(int type, const std::int16_t* samples, float* out0, float* out1, int n, int nOut)
{
    if (!validType(type))
        return;
    const int length = std::max(0, std::min(n, nOut));
    for (int i = 0; i < length; ++i) {
        const double w = DataWindowWeight(type, i, length);
        if (out0)
            out0[i] = static_cast<float>(samples[2 * i] * w);
        if (out1)
            out1[i] = static_cast<float>(samples[2 * i + 1] * w);
    }
    for (int i = length; i < nOut; ++i) {
        if (out0)
            out0[i] = 0.0f;
        if (out1)
            out1[i] = 0.0f;
    }
}
