// The six data windows of the FFT settings. Every cosine window divides by
// L - 1 except Blackman-Harris, whose periodic form divides by L.
#include "model/DataWindow.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <vector>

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

namespace {

// The weights of the last few windows used on this thread, each computed
// once: a click's two channels, and most clicks of a run, share a length.
const std::vector<double>& Weights(int type, int length)
{
    struct Entry {
        int type = -1;
        int length = 0;
        std::vector<double> weights;
    };
    thread_local std::array<Entry, 8> entries;
    thread_local std::size_t next = 0;
    for (const Entry& entry : entries)
        if (entry.type == type && entry.length == length)
            return entry.weights;
    Entry& entry = entries[next];
    next = (next + 1) % entries.size();
    entry.type = -1;   // left unused should the weights not fit in memory
    entry.weights.resize(static_cast<std::size_t>(length));
    for (int i = 0; i < length; ++i)
        entry.weights[static_cast<std::size_t>(i)] = DataWindowWeight(type, i, length);
    entry.type = type;
    entry.length = length;
    return entry.weights;
}

// One channel of the interleaved pairs, weighted (w null: every weight 1,
// which leaves each sample as it is) and zero-filled up to nOut.
void WindowChannel(const std::int16_t* samples, const double* w, float* out, int length, int nOut)
{
    if (!out)
        return;
    if (w) {
        for (int i = 0; i < length; ++i)
            out[i] = static_cast<float>(samples[2 * i] * w[i]);
    } else {
        for (int i = 0; i < length; ++i)
            out[i] = static_cast<float>(samples[2 * i]);
    }
    std::fill(out + length, out + std::max(length, nOut), 0.0f);
}

} // namespace

void FftWindow(int type, const std::int16_t* samples, float* out0, float* out1, int n, int nOut)
{
    if (!validType(type))
        return;
    const int length = std::max(0, std::min(n, nOut));
    const bool unweighted = type == 0 || length <= 1;
    const double* w = unweighted ? nullptr : Weights(type, length).data();
    WindowChannel(samples, w, out0, length, nOut);
    WindowChannel(samples + 1, w, out1, length, nOut);
}
