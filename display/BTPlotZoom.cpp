// The zoom stack of the plot pane: zooming into the mark pushes a level
// with the marked time window and bearing range; zooming out pops it and
// brings back the view (and the mark) of the level below. A new view
// closes the hover pop-up: its click is no longer where it stood.
#include "display/BTPlot.h"

#include "app/FormLaunchers.h"
#include "display/BearingTimeDisplay.h"
#include "display/SafeNumbers.h"
#include "display/Zoom.h"
#include "model/OldClick.h"

#include <algorithm>
#include <utility>

namespace {

// The two edges of a mark along one axis, inside [0, extent] and in order;
// edges that meet stand for the whole extent.
std::pair<int, int> MarkSpan(int a, int b, int extent)
{
    a = std::clamp(a, 0, extent);
    b = std::clamp(b, 0, extent);
    if (a == b)
        return {0, extent};
    return std::minmax(a, b);
}

} // namespace

void BTPlot::ZoomIn()
{
    CloseClickHover();
    CalcScales();
    Zoom& zoom = *currentZoom;
    zoom.markActive = 0;
    markRect = zoom.markRect;
    zoomed = true;

    const double rate = DisplaySampleRate();
    const double pps = PositiveOrOne(pixelsPerSecond);
    const auto [left, right] = MarkSpan(markRect.left, markRect.right, client_.width());
    const std::uint32_t end = SaturateU32(rate * right / pps + windowStart);
    const std::uint32_t start = SaturateU32(rate * left / pps + windowStart);
    windowStart = start;
    windowEnd = end;
    windowLength = static_cast<float>((end - start) / PositiveOrOne(rate));

    const double ppd = PositiveOrOne(pixelsPerDegree);
    const auto [top, bottom] = MarkSpan(markRect.top, markRect.bottom, client_.height());
    const int minimum = bearingMin;
    bearingMax = SaturateInt(minimum + bottom / ppd + 0.5);
    bearingMin = SaturateInt(minimum + top / ppd);
    bearingRange = bearingMax - bearingMin;

    zoomLevels_.push_back(std::make_unique<Zoom>(windowStart, windowEnd, static_cast<float>(bearingMin),
                                                 static_cast<float>(bearingMax)));
    currentZoom = zoomLevels_.back().get();

    SetScrollBar(1);
    if (selected_ && !InVisibleWindow(*selected_))
        SelectClick(nullptr, 0);
    if (owner_)
        owner_->Redraw(true);
}

bool BTPlot::PopZoom()
{
    if (zoomLevels_.empty())
        return false;
    CloseClickHover();
    zoomLevels_.pop_back();
    currentZoom = zoomLevels_.empty() ? baseZoom_.get() : zoomLevels_.back().get();
    if (zoomLevels_.empty()) {
        WindowFromSettings();
        bearingMin = 0;
        bearingMax = 180;
        zoomed = false;
    } else {
        const Zoom& zoom = *currentZoom;
        windowStart = zoom.startSample;
        windowEnd = zoom.endSample;
        windowLength = static_cast<float>((windowEnd - windowStart) / PositiveOrOne(DisplaySampleRate()));
        bearingMin = SaturateInt(zoom.bearingMin);
        bearingMax = SaturateInt(zoom.bearingMax);
    }
    bearingRange = bearingMax - bearingMin;
    if (currentZoom->hasMark)
        currentZoom->markActive = 1;
    return true;
}

bool BTPlot::ZoomOut()
{
    if (!PopZoom())
        return true;
    SetScrollBar(1);
    // The selection is found again by its number: the list may have changed.
    if (selected_)
        SelectClick(OldClick::Find(selectedNumber_, false), SelectQuiet);
    if (selected_ && !InVisibleWindow(*selected_))
        SelectClick(nullptr, 0);
    if (owner_)
        owner_->Redraw(true);
    return false;
}

void BTPlot::ZoomRightOut()
{
    CloseClickHover();
    while (PopZoom()) {
    }
    // Also when nothing was zoomed: the view of the settings, the whole bearing range.
    WindowFromSettings();
    bearingMin = 0;
    bearingMax = 180;
    bearingRange = 180;
    zoomed = false;
    currentZoom = baseZoom_.get();
    currentZoom->hasMark = currentZoom->markActive = 0;
    UnMark();
}
