/*
 * Formats the shown click's header values and traces as text. WaveBearing decides whether there is
 * a bearing at all, and WaveBearingText builds on its answer, so an IPI appears only beside a
 * bearing. Functions with nothing to show return an empty string.
 */
#include "display/ClickWaveTexts.h"

#include "display/PrintfText.h"
#include "model/SettingsBlocks.h"
#include "model/TimeFormat.h"
#include "model/TimeRoutines.h"

#include <cmath>

namespace {

// The bearing a header stores when none was ever measured.
constexpr double NoBearing = 999.0;

} // namespace

std::string WaveTimeText(std::uint32_t startSample, double sampleRate, int timeFormat,
                         const plat::SystemTime& sectionStart)
{
    const float t = sampleRate > 0.0 ? static_cast<float>(startSample / sampleRate) : 0.0f;
    if (timeFormat == 1) {
        // Whole milliseconds first, so that a time just short of a minute
        // reads as the next minute rather than as 60 seconds.
        const auto ms = static_cast<long long>(std::llround(static_cast<double>(t) * 1000.0));
        // 65.25 s becomes 65250 ms and reads "01:05.250 s"; 59.9996 s rounds to 60000 ms and reads
        // "01:00.000 s".
        return PrintfText("%2.2lld:%06.3f s", ms / 60000, static_cast<double>(ms % 60000) / 1000.0);
    }
    return "UTC: " + FormatTimeMs(AddSeconds(sectionStart, t), 0);
}

std::optional<double> WaveBearing(const ClickHeader& header)
{
    // Written as a negated comparison so that a largest delay that is not a number is turned away
    // too.
    if (!(g_OfflineAnalysisParams.maxDelayMs > 0.0f) || g_InputWaveFormat.samplesPerSec == 0)
        return std::nullopt;
    const double bearing = header.Bearing();
    if (std::isnan(bearing) || bearing == NoBearing)
        return std::nullopt;
    return bearing;
}

std::string WaveBearingText(const ClickHeader& header)
{
    const std::optional<double> bearing = WaveBearing(header);
    if (!bearing)
        return {};
    const double ipi = header.IpiMs();
    if (ipi > 0.0)
        return PrintfText("Bearing: %5.1f,   ipi: %4.2f ms", *bearing, ipi);
    return PrintfText("Bearing: %5.1f", *bearing);
}

std::string WaveEventTitle(const ClickHeader& header)
{
    // The colour, not the event number, decides whether the click counts as labelled.
    if (header.EventColour == 0)
        return {};
    const char* format = (header.Flags & ClickFlagEcho) ? "Event %d Echo" : "Event %d Click";
    return PrintfText(format, int{header.EventId});
}

std::string WaveScaleText(int exponent) { return PrintfText(" X 2^%d", exponent); }

std::string WaveTextLines(std::span<const std::int16_t> frames, std::span<const std::int32_t> difference,
                          WaveView view)
{
    std::string text;
    if (view == WaveView::PhaseDelayed) {
        for (std::int32_t value : difference)
            text += PrintfText("  %5d\n", value);
        return text;
    }
    const std::size_t n = frames.size() / 2;
    for (std::size_t i = 0; i < n; ++i) {
        text += PrintfText("%5d  %5d", int{frames[2 * i]}, int{frames[2 * i + 1]});
        // Values are paired with frames by index only. The trace is |d| values shorter than the
        // frames: with 100 frames and d = 3, the last 3 lines have two columns.
        if (view == WaveView::Both && i < difference.size())
            text += PrintfText("  %5d", difference[i]);
        text += '\n';
    }
    return text;
}
