/*
 * Correlates two click segments through their spectra and derives what the window shows from lags
 * and peaks. Each segment becomes a spectrum of one common length; their product, transformed
 * back, is scaled, reordered so that lag 0 lies in the middle, and searched for its extremes. The
 * remaining functions work on plain numbers and share no state.
 */
#include "display/XCorrCompute.h"

#include "display/SafeNumbers.h"
#include "model/DataWindow.h"
#include "model/Fft.h"
#include "model/FftBandStops.h"
#include "model/SettingsBlocks.h"

#include <algorithm>
#include <cmath>
#include <numbers>

FftSize XCorrFftLength(int longest)
{
    FftSize size;
    // Length and order move together, so length stays 2 to the power of order: 1000 samples give
    // 1024 and 10.
    while (size.length < longest) {
        size.length *= 2;
        ++size.order;
    }
    return size;
}

namespace {

// The segment windowed, zero-padded and transformed, its stops applied.
std::vector<FComplex> Spectrum(const XCorrSegment& segment, const FftSize& size, const AnalysisParams& settings)
{
    const int n = size.length;
    std::vector<float> samples(static_cast<std::size_t>(n), 0.0f);
    // The segment's channel selects which output is filled, the other being null. Without frames
    // the samples stay zero.
    if (segment.frames && segment.length > 0)
        FftWindow(settings.window, segment.frames, segment.channel == 0 ? samples.data() : nullptr,
                  segment.channel == 1 ? samples.data() : nullptr, segment.length, n);
    std::vector<FComplex> spectrum(static_cast<std::size_t>(n), FComplex{});
    RealFft(samples.data(), reinterpret_cast<float*>(spectrum.data()), size.order);
    ApplyBandStops(reinterpret_cast<float*>(spectrum.data()), size.order, settings);
    return spectrum;
}

double Energy(const std::vector<FComplex>& values)
{
    double energy = 0.0;
    for (const FComplex& v : values)
        energy += double{v.re} * v.re + double{v.im} * v.im;
    return energy;
}

} // namespace

XCorrResult CrossCorrelate(const std::array<XCorrSegment, 2>& segments, const AnalysisParams& settings,
                           int searchFrom)
{
    XCorrResult r;
    r.size = XCorrFftLength(std::max(segments[0].length, segments[1].length));
    const int n = r.size.length;
    for (int k = 0; k < 2; ++k)
        r.series[k] = Spectrum(segments[k], r.size, settings);

    std::vector<FComplex> cross(static_cast<std::size_t>(n));
    for (std::size_t i = 0; i < cross.size(); ++i) {
        const FComplex& a = r.series[0][i];
        const FComplex& b = r.series[1][i];
        // Segment 0 times the conjugate of segment 1, which makes the inverse transform a
        // correlation and not a convolution.
        cross[i] = {a.re * b.re + a.im * b.im, a.im * b.re - a.re * b.im};
    }
    InverseRealFft(reinterpret_cast<float*>(cross.data()), r.size.order);
    // Only now may the spectra be overwritten with their time series, as the product above needed
    // them.
    for (std::vector<FComplex>& series : r.series)
        InverseRealFft(reinterpret_cast<float*>(series.data()), r.size.order);
    // A silent segment leaves the correlation as it is (all zero).
    for (const std::vector<FComplex>& series : r.series)
        if (const double energy = Energy(series); energy > 0.0) {
            // Applied once for each series, so energies of 4 and 9 scale the function by 1/2 and
            // then 1/3.
            const float scale = static_cast<float>(1.0 / std::sqrt(energy));
            for (FComplex& v : cross) {
                v.re *= scale;
                v.im *= scale;
            }
        }

    r.function.resize(static_cast<std::size_t>(n));
    const int half = n / 2;
    // Swaps the halves: with N = 8, index 4 takes value 0 (lag 0) and index 0 takes value 4 (lag
    // -4).
    for (int j = 0; j < n; ++j)
        r.function[static_cast<std::size_t>(j)] = cross[static_cast<std::size_t>(j < half ? half + j : j - half)].re;
    // A start at N or beyond searches nothing and leaves both extremes 0 at index 0.
    for (int j = std::clamp(searchFrom, 0, n); j < n; ++j) {
        const float v = r.function[static_cast<std::size_t>(j)];
        if (v > r.maximum) {
            r.maximum = v;
            r.maxIndex = j;
        }
        if (v < r.minimum) {
            r.minimum = v;
            r.minIndex = j;
        }
    }
    return r;
}

double XCorrBearing(double delaySamples, double sampleRate, double maxDelayMs)
{
    if (!(maxDelayMs > 0.0) || !(sampleRate > 0.0))
        return 0.0;
    // 24 samples at 48000 Hz are 0.5 ms; against a largest delay of 1 ms the ratio 0.5 gives 60
    // degrees.
    const double r = (delaySamples / sampleRate * 1000.0) / maxDelayMs;
    if (!std::isfinite(r) || std::fabs(r) > 1.0)
        return 0.0;
    return std::acos(r) * 180.0 / std::numbers::pi;
}

CursorShifts CursorShiftsAt(double p)
{
    // Splits the shift between the segments: p = 3 gives a = 2 and b = -1, p = 4 gives a = 2 and b
    // = -2.
    return {SaturateInt(std::floor((p + 1.5) / 2.0)), SaturateInt(std::floor((1.5 - p) / 2.0))};
}

XCorrScale XCorrScaleFor(float peak)
{
    if (!(peak > 0.0f))
        return {};
    struct Step {
        float fullScale;
        int labels;
    };
    constexpr Step steps[] = {{0.1f, 5}, {0.2f, 5}, {0.3f, 7}, {0.5f, 5}, {0.8f, 5}, {1.0f, 5}};
    // The first step not below the peak wins, so 0.42 gets 0.5. A peak above 1.0 falls through to
    // the default scale.
    for (const Step& step : steps)
        if (step.fullScale >= peak)
            return {step.fullScale, step.labels};
    return {};
}
