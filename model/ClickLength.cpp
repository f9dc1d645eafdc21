/*
 * Measures the duration of a click by smoothing each channel's envelope, finding the peak and
 * taking the run around it down to a level set in dB. The two runs are averaged and divided by the
 * sample rate.
 */
#include "model/ClickLength.h"

#include "model/Boxcar.h"
#include "model/ClickEnvelope.h"
#include "model/PeakExtent.h"
#include "model/SettingsBlocks.h"

double ClickLength(OldClick& click, double dB, int smoothing, ClickRanges* ranges)
{
    const std::vector<std::int16_t>* envelope = GetEnvelope(click, &g_OfflineAnalysisParams);
    const double rate = g_InputWaveFormat.samplesPerSec;
    if (!envelope || envelope->empty() || !(rate > 0.0)) {
        if (ranges)
            *ranges = ClickRanges{};
        return 0.0;
    }
    // The envelope interleaves both channels, so frame i of channel c lies at 2 * i + c.
    const int frames = static_cast<int>(envelope->size() / 2);
    std::vector<float> values(static_cast<std::size_t>(frames));
    double total = 0.0;
    for (int c = 0; c < 2; ++c) {
        for (int i = 0; i < frames; ++i)
            values[static_cast<std::size_t>(i)] = (*envelope)[static_cast<std::size_t>(2 * i + c)];
        const std::vector<float> smoothed = SmoothBoxcar(values.data(), frames, smoothing);
        const int peak = FirstPeak(smoothed.data(), 0, frames - 1);
        const double level = LevelBelow(smoothed[static_cast<std::size_t>(peak)], dB);
        const PeakExtent extent = ExtentAround(smoothed.data(), peak, level, 0, frames - 1);
        if (ranges) {
            ranges->start[static_cast<std::size_t>(c)] = extent.lower;
            ranges->end[static_cast<std::size_t>(c)] = extent.upper;
        }
        // Counts steps between frames: a run from 10 to 58 adds 48, and a single frame adds 0.
        total += extent.upper - extent.lower;
    }
    // Runs of 48 and 96 at 48 kHz give 144 * 0.5 / 48000 = 0.0015 s.
    return total * 0.5 / rate;
}
