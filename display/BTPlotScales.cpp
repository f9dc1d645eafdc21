// Scales, conversions between clicks, values and pixels, symbol sizes and
// the visibility test of the bearing/time plot.
#include "display/BTPlot.h"

#include "display/SafeNumbers.h"
#include "session/ClickIdSettings.h"
#include "model/ChannelGroup.h"
#include "model/ClickLevels.h"
#include "model/OldClick.h"
#include "model/SettingsBlocks.h"
#include "session/OfflineEvent.h"

#include <algorithm>
#include <cmath>

// Maps clicks and axis values to pane pixels and back, sizes the click symbols and decides which
// clicks are shown. CalcScales derives the four pixels-per-unit factors from the pane size and the
// display settings, and the conversions read them, so it has to run again after a change to
// either. Time runs along x from windowStart, through SampleToX and XToSample; the vertical axis
// is chosen by an axis mode, where a negative one means the axis now displayed. PointFromValues
// joins both directions for points stored as sample and value.
double DisplaySampleRate()
{
    return g_InputWaveFormat.samplesPerSec;
}

const GridLineField& GridLineFieldOf(int axisMode)
{
    static constexpr GridLineField kFields[] = {
        {[](const DisplayParams& p) -> std::int16_t { return p.amplitudeLines; },
         [](DisplayParams& p, std::int16_t v) { p.amplitudeLines = v; }},
        {[](const DisplayParams& p) -> std::int16_t { return p.bearingLines; },
         [](DisplayParams& p, std::int16_t v) { p.bearingLines = v; }},
        {[](const DisplayParams& p) -> std::int16_t { return p.intervalLines; },
         [](DisplayParams& p, std::int16_t v) { p.intervalLines = v; }},
    };
    static_assert(AxisBearing == 0 && AxisIci == 1 && AxisAmplitude == 2);
    // An unknown mode falls back to the AxisBearing entry, which keeps the index inside the table.
    const bool known = axisMode >= AxisBearing && axisMode <= AxisAmplitude;
    return kFields[known ? axisMode : AxisBearing];
}

int GridLines(int axisMode)
{
    // Tested here because GridLineFieldOf would answer an unknown axis with its fallback entry
    // instead of no lines. A negative stored count also becomes 0.
    if (axisMode < AxisBearing || axisMode > AxisAmplitude)
        return 0;
    return std::max<int>(GridLineFieldOf(axisMode).get(g_DisplayParams), 0);
}

namespace {

int CurrentAxis(int axisMode)
{
    return axisMode < 0 ? static_cast<int>(g_DisplayParams.verticalAxis) : axisMode;
}

double MaxIci()
{
    return PositiveOrOne(g_DisplayParams.maxIci);
}

double AmplitudeRange()
{
    // CalcScales divides by this span, which would be 0 if both amplitude limits were equal.
    return PositiveOrOne(static_cast<double>(g_DisplayParams.maxAmplitude) - g_DisplayParams.minAmplitude);
}

bool IsEcho(const OldClick& click)
{
    return (click.Header().Flags & ClickFlagEcho) != 0;
}

} // namespace

void BTPlot::CalcScales()
{
    // For example, a pane 1000 pixels wide showing 20 seconds gets 50 pixels per second, and one
    // 360 high over 180 degrees gets 2 per degree. A bearing range below 1 counts as 1.
    const double width = client_.width(), height = client_.height();
    pixelsPerSecond = static_cast<float>(width / PositiveOrOne(windowLength));
    pixelsPerDegree = static_cast<float>(height / std::max(bearingRange, 1));
    pixelsPerIci = static_cast<float>(height / MaxIci());
    pixelsPerDb = static_cast<float>(height / AmplitudeRange());
}

double BTPlot::SampleToX(std::int64_t sample) const
{
    const double rate = DisplaySampleRate();
    if (!(rate > 0.0))
        return 0.0;
    // The difference is signed, so a sample before the window gives a negative x. With windowStart
    // 48000, a rate of 48000 and 50 pixels per second, sample 96000 lands at x = 50.
    return static_cast<double>(sample - static_cast<std::int64_t>(windowStart)) / rate * pixelsPerSecond;
}

std::uint32_t BTPlot::XToSample(double x) const
{
    // Without a positive scale there is nothing to divide by, and every x means the start of the
    // window.
    if (!(pixelsPerSecond > 0.0f))
        return windowStart;
    const double offset = std::trunc(DisplaySampleRate() * (x / pixelsPerSecond));
    return SaturateU32(offset + windowStart);
}

double BTPlot::ClickX(const OldClick& click) const
{
    return SampleToX(click.Header().StartSample);
}

// Walks back through the older clicks to the first that fits and returns the gap in seconds, or -1
// if none does. Echoes are passed over, as are clicks on other channels unless noChannelGrouping
// is set. A click without a match costs a walk to the end of the chain.
double BTPlot::ClickIci(const OldClick& click) const
{
    const ClickHeader& header = click.Header();
    const bool anyGroup = g_FileOptionParams.noChannelGrouping != 0;
    for (const OldClick* p = click.Older(); p; p = p->Older()) {
        const ClickHeader& other = p->Header();
        const bool sameTrain = other.EventId == header.EventId ||
                               (header.EventId == 0 && other.EventColour == header.EventColour);
        if (!sameTrain || (!anyGroup && other.Channels != header.Channels) || (other.Flags & ClickFlagEcho))
            continue;
        // At a rate of 48000, starts at 96000 and 72000 give 24000 samples, or 0.5 seconds.
        const std::int64_t samples = static_cast<std::int64_t>(header.StartSample) - other.StartSample;
        const double rate = DisplaySampleRate();
        return rate > 0.0 ? static_cast<double>(samples) / rate : -1.0;
    }
    return -1.0;
}

float BTPlot::ClickY(OldClick& click, int axisMode) const
{
    const double height = client_.height();
    switch (CurrentAxis(axisMode)) {
    case AxisBearing:
        return static_cast<float>((click.Header().Bearing() - bearingMin) * pixelsPerDegree);
    case AxisAmplitude: {
        const double db = AmplitudeDb(click, -1);
        // The loudest value is at the top: with maxAmplitude 200 and 4 pixels per dB, 150 dB gives
        // y = 200. Clicks beyond the limits stick to the pane's edge, and NaN goes to the top
        // because clamp would let it through.
        const double y = std::trunc((g_DisplayParams.maxAmplitude - db) * pixelsPerDb);
        return static_cast<float>(std::clamp(std::isnan(y) ? 0.0 : y, 0.0, height));
    }
    case AxisIci: {
        const double ici = ClickIci(click);
        if (ici < 0.0)
            return 0.0f;
        // An interval too long for the axis goes to the top edge, except that a click flagged
        // kCodaStart goes to the bottom.
        if (ici > MaxIci())
            return (click.Header().Coda & kCodaStart) ? static_cast<float>(height) : 0.0f;
        // Short intervals lie low: at height 400 and 200 pixels per second, 0.5 seconds gives y =
        // 300.
        return static_cast<float>(height - pixelsPerIci * ici);
    }
    default:
        return 0.0f;
    }
}

// Unlike ClickY this does not clamp amplitudes, so a value off the scale keeps a position outside
// the pane. Bearings come back as whole pixels, since they pass through BearingToY.
float BTPlot::ValueToY(double value, int axisMode) const
{
    const double height = client_.height();
    switch (CurrentAxis(axisMode)) {
    case AxisBearing: return static_cast<float>(BearingToY(value));
    case AxisIci: return value == 0.0 ? 0.0f : static_cast<float>(height - pixelsPerIci * value);
    case AxisAmplitude: return static_cast<float>((g_DisplayParams.maxAmplitude - value) * pixelsPerDb);
    default: return 0.0f;
    }
}

double BTPlot::YToValue(double y) const
{
    // Reads the axis on display, so a caller that stores the value must store the axis mode with
    // it. A scale that is not positive gives a fixed value instead of a division by zero.
    switch (CurrentAxis(-1)) {
    case AxisBearing: return pixelsPerDegree > 0.0f ? y / pixelsPerDegree + bearingMin : bearingMin;
    case AxisIci: return pixelsPerIci > 0.0f ? (client_.height() - y) / pixelsPerIci : 0.0;
    case AxisAmplitude:
        return pixelsPerDb > 0.0f ? g_DisplayParams.maxAmplitude - y / pixelsPerDb : g_DisplayParams.maxAmplitude;
    default: return 0.0;
    }
}

int BTPlot::BearingToY(double degrees) const
{
    return SaturateInt((degrees - bearingMin) * pixelsPerDegree);
}

plat::Point BTPlot::PointFromValues(std::uint32_t sample, double value, int axisMode) const
{
    return {SaturateInt(SampleToX(sample)), SaturateInt(ValueToY(value, axisMode))};
}

int BTPlot::SymbolWidth(const OldClick& click) const
{
    // The added 1 keeps a very short click visible; 2000 samples at clickWidth 3 give 7 pixels.
    return SaturateInt(click.Header().Samples * 0.001 * g_DisplayParams.clickWidth + 1.0);
}

int BTPlot::SymbolSize(const OldClick& click) const
{
    const ClickHeader& header = click.Header();
    const double peaks = std::max(static_cast<double>(header.Peak0) + 1 + header.Peak1, 1.0);
    // The logarithm tames loud clicks, and the 2.0 keeps it above zero for quiet ones. With
    // clickHeight 10 and peaks of 3000, 10 * ln(3) * 0.5 is about 5.5.
    const double product = g_DisplayParams.clickHeight * std::log(peaks / 3000.0 + 2.0) * 0.5;
    return SaturateInt(product) + 1;
}

bool BTPlot::IsClickVisible(OldClick* click) const
{
    // A click the click file could not take yet is shown nowhere: what the
    // plot shows is stored.
    if (!(pixelsPerSecond > 0.0f) || !click || click->WaitsForRoom() || !(DisplaySampleRate() > 0.0))
        return false;
    const ClickHeader& header = click->Header();
    const double margin = std::trunc(g_TriggerParams.maxLength * 0.01 * (g_DisplayParams.clickWidth + 1.0) /
                                     pixelsPerSecond);
    const double start = header.StartSample;
    // Both limits are computed in floating point, so a window starting at 0 gets a lower limit
    // below zero instead of wrapping round.
    if (start < windowStart - margin || start > windowEnd + margin)
        return false;
    const int axis = CurrentAxis(-1);
    if (axis == AxisBearing) {
        const double bearing = header.Bearing();
        if (bearing > bearingMax || bearing < bearingMin)
            return false;
    }
    // A filter of -1 lets all channels pass. Otherwise one shared channel is enough: group bits
    // 0011 and click bits 0110 have 0010 in common.
    if (channelGroupFilter != -1 && (g_ChannelGroups.Get(channelGroupFilter) & header.Channels) == 0)
        return false;
    const TOfflineEvent* event = click->GetEvent(0);
    // The interval axis leaves out echoes and clicks without an event, even if showEchoes or
    // showUnassigned is on.
    if (axis == AxisIci && (IsEcho(*click) || !event))
        return false;
    if (IsEcho(*click) && !g_DisplayParams.showEchoes)
        return false;
    // Without click settings the type flag counts as false: filtersAnd then hides everything,
    // while the other mode leaves the decision to the event or showUnassigned.
    const bool plot = g_ClickIdSettings && g_ClickIdSettings->GetPlotFlag(header.Type) != 0;
    const bool show = event ? event->Show != 0 : g_DisplayParams.showUnassigned != 0;
    return g_DisplayParams.filtersAnd ? (show && plot) : (show || plot);
}

// A purely geometric test with inclusive limits: bearing counts on whichever axis is displayed,
// and neither margin nor filters apply, so it can differ from IsClickVisible.
bool BTPlot::InVisibleWindow(const OldClick& click) const
{
    const ClickHeader& header = click.Header();
    const double bearing = header.Bearing();
    return header.StartSample >= windowStart && header.StartSample <= windowEnd && bearing >= bearingMin &&
           bearing <= bearingMax;
}
