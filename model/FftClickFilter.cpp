/*
 * Filters a stereo click by a round trip through the frequency domain: optional end rotation,
 * window, forward transform, band stops, inverse transform, then conversion back to 16 bits. Each
 * channel has its own buffers, but both share one transform size and one returned peak.
 */
#include "model/FftClickFilter.h"

#include "model/DataWindow.h"
#include "model/Fft.h"
#include "model/FftBandStops.h"
#include "model/SettingsBlocks.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace {

// A value truncated toward zero, within -32768 .. 32767.
int truncatedSample(double value)
{
    // NaN fails comparison with itself; it would pass through the clamp, and converting it to int
    // is undefined.
    if (!(value == value))
        return 0;
    return static_cast<int>(std::clamp(std::trunc(value), -32768.0, 32767.0));
}

} // namespace

void RotateClickEnds(std::int16_t* click, int n)
{
    if (n < 2)
        return;
    for (int c = 0; c < 2; ++c) {
        // Both ends are read before the loop overwrites them. With ends 100 and 300 and n = 5,
        // slope is 50 and sample 2 loses 200.
        const double first = click[c];
        const double last = click[2 * (n - 1) + c];
        const double slope = (last - first) / (n - 1);
        for (int i = 0; i < n; ++i) {
            std::int16_t& sample = click[2 * i + c];
            sample = static_cast<std::int16_t>(truncatedSample(sample - (i * slope + first)));
        }
    }
}

int FilterClickFft(std::int16_t* click, int n, int settings)
{
    return FilterClickFft(click, n, settings == kFilterDetectionSettings ? g_DetectionAnalysisParams
                                                                         : g_OfflineAnalysisParams);
}

int FilterClickFft(std::int16_t* click, int n, const AnalysisParams& record)
{
    const AnalysisParams params = record;
    if (n <= 0)
        return 0;

    // Smallest power of two holding n pairs: 300 pairs give m = 9, size 512.
    int m = 0;
    std::size_t size = 1;
    while (size < static_cast<std::size_t>(n)) {
        size *= 2;
        ++m;
    }
    std::vector<float> real0(size, 0.0f), real1(size, 0.0f);
    // RealFft writes only the lower half, so the inverse relies on the upper half starting at
    // zero.
    std::vector<float> spectrum0(2 * size, 0.0f), spectrum1(2 * size, 0.0f);

    if (params.rotateEnds)
        RotateClickEnds(click, n);
    FftWindow(params.window, click, real0.data(), real1.data(), n, static_cast<int>(size));
    RealFft(real0.data(), spectrum0.data(), m);
    RealFft(real1.data(), spectrum1.data(), m);
    ApplyBandStops(spectrum0.data(), m, params);
    ApplyBandStops(spectrum1.data(), m, params);
    InverseRealFft(spectrum0.data(), m);
    InverseRealFft(spectrum1.data(), m);

    int peak = 0;
    const float* spectra[2] = {spectrum0.data(), spectrum1.data()};
    for (int i = 0; i < n; ++i) {
        for (int c = 0; c < 2; ++c) {
            const int t = truncatedSample(spectra[c][2 * i]);
            // The peak is taken before doubling and saturation: t = -20000 counts as 20000 but is
            // stored as -32768.
            peak = std::max(peak, std::abs(t));
            click[2 * i + c] = static_cast<std::int16_t>(std::clamp(2 * t, -32768, 32767));
        }
    }
    return peak;
}
