/*
 * Scans interleaved two-channel samples for the largest magnitude of each channel, and stores the
 * results in header set 1 whichever set is currently chosen.
 */
#include "model/ChannelPeaks.h"

#include "model/OldClick.h"

#include <algorithm>
#include <cstdlib>

std::array<std::int16_t, 2> ChannelPeaks(const std::int16_t* frames, int n)
{
    std::array<std::int16_t, 2> peaks{};
    for (int c = 0; c < 2; ++c) {
        int peak = 0;
        for (int i = 0; i < n; ++i) {
            const int sample = frames[2 * i + c];
            // The scan can stop here, since no later sample could raise the peak above 32767.
            if (sample == -32768) {
                peak = 32767;
                break;
            }
            peak = std::max(peak, std::abs(sample));
        }
        // The cast loses nothing: the peak lies within 0 .. 32767.
        peaks[static_cast<std::size_t>(c)] = static_cast<std::int16_t>(peak);
    }
    return peaks;
}

bool MeasurePeaks(OldClick& click)
{
    const std::int16_t* wave = click.GetWave();
    if (!wave)
        return false;
    ClickHeader& header = click.HeaderSet(1);
    const std::array<std::int16_t, 2> peaks = ChannelPeaks(wave, header.Samples);
    header.Peak0 = peaks[0];
    header.Peak1 = peaks[1];
    return true;
}
