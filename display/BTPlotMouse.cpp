// The mouse on the plot pane: selecting a click, dragging a mark (a
// rectangle on the bearing axis, a time band on the others), and the
// double click that zooms, removes the mark or starts and ends a polygon.
#include "display/BTPlot.h"

#include "model/ApplicationMode.h"
#include "app/FormLaunchers.h"
#include "display/SafeNumbers.h"
#include "display/Zoom.h"
#include "model/OldClick.h"
#include "model/OpenFileState.h"
#include "model/SettingsBlocks.h"
#include "platform/core/Seams.h"
#include "platform/ui/PaintWindow.h"

#include <algorithm>

namespace {

constexpr int kMarkFrame = 6;   // pixels either side of a mark's edge that its frame may cover

bool Detecting()
{
    return plat::applicationMode() == ModeAnalysingRawData;
}

bool BearingAxis()
{
    return g_DisplayParams.verticalAxis == AxisBearing;
}

} // namespace

void BTPlot::EvLButtonDown(plat::Point point)
{
    if (rightButtonTracking)
        return;
    leftButtonDown = true;
    if (pane_)
        pane_->captureMouse();
    if (ManualTracking()) {
        TrackingButtonDown(point);
    } else if (polygon.state == 1) {
        AddPolygonPoint(point);
    } else if (g_CurrentSection) {
        if (OldClick* click = ClickAt(point)) {
            SelectClick(click, 0);
        } else {
            point.x = std::clamp(point.x, 0, client_.width());
            point.y = std::clamp(point.y, 0, client_.height());
        }
        markRect = {point.x, point.y, point.x, point.y};
    }
}

void BTPlot::EvMouseMove(plat::Point point)
{
    ShowReadout(point);
    CloseHoverAfterMove(point);
    // Detecting counts as busy, yet the hint of manual tracking follows the mouse.
    if (ManualTracking()) {
        TrackingMove(point);
        return;
    }
    if (IsAppBusy() || !g_CurrentSection)
        return;
    if (polygon.state == 1)
        MovePolygonLine(point);
    else if (leftButtonDown && (point.x != markRect.left || point.y != markRect.top))
        DragMark(point);
}

void BTPlot::DragMark(plat::Point point)
{
    markDragged = true;
    const int width = client_.width(), height = client_.height();
    plat::Point anchor{markRect.left, markRect.top};
    plat::Point corner{std::clamp(point.x, 0, width), std::clamp(point.y, 0, height)};
    // Dragged out of the pane along an edge: that axis spans the whole pane.
    if (!client_.contains(point) && corner != anchor) {
        if (corner.x == anchor.x) {
            anchor.x = 0;
            corner.x = width;
        }
        if (corner.y == anchor.y) {
            anchor.y = 0;
            corner.y = height;
        }
    }
    markRect.right = corner.x;
    markRect.bottom = corner.y;

    Zoom& zoom = *currentZoom;
    const plat::Rect previous = lastMark;
    zoom.markRect.left = std::min(anchor.x, corner.x);
    zoom.markRect.right = std::max(anchor.x, corner.x);
    zoom.markRect.top = BearingAxis() ? std::min(anchor.y, corner.y) : 0;
    zoom.markRect.bottom = BearingAxis() ? std::max(anchor.y, corner.y) : height;
    zoom.hasMark = zoom.markActive = zoom.IsValid() ? 1 : 0;
    lastMark = zoom.markRect;
    // Only the frames of the old and the new mark change.
    InvalidateMarkFrame(previous);
    InvalidateMarkFrame(zoom.markRect);
    RepaintNow();
}

void BTPlot::EvLButtonUp(plat::Point point)
{
    if (!leftButtonDown)
        return;
    leftButtonDown = false;
    if (pane_)
        pane_->releaseMouse();
    // The tracking hint goes at any left-button release, also when detection
    // or tracking stopped while the button was held.
    DestroyHint();
    if (Detecting()) {
        TrackingButtonUp(point);
    } else if (!IsAppBusy() && OldClick::Oldest()) {
        if (polygon.state == 1 && pane_)
            pane_->captureMouse();
        if (currentZoom->markActive) {
            if (markDragged)
                MarkToValues(*currentZoom);
            // A mark takes the place of a closed polygon.
            if (polygon.state == 2)
                EndPolygon();
        }
    }
    markDragged = false;
}

void BTPlot::EvLButtonDblClk(plat::Point point)
{
    if (IsAppBusy())
        return;
    CloseClickHover();
    const Zoom& zoom = *currentZoom;
    if (zoom.markActive) {
        const plat::Rect& mark = zoom.markRect;
        const bool inside = point.x >= mark.left && point.x <= mark.right && point.y >= mark.top &&
                            point.y <= mark.bottom;
        if (inside)
            ZoomIn();
        else
            UnMark();
    } else if (!g_DisplayParams.advancedSelection) {
        ZoomOut();
    } else if (polygon.state != 1) {
        StartPolygon(point);
    } else if (polygon.axisMode == static_cast<int>(g_DisplayParams.verticalAxis)) {
        EndPolygon();
    }
}

void BTPlot::MarkToValues(Zoom& zoom) const
{
    const double pps = PositiveOrOne(pixelsPerSecond);
    zoom.markLeft = static_cast<float>(zoom.markRect.left / pps);
    zoom.markRight = static_cast<float>(zoom.markRect.right / pps);
    if (BearingAxis()) {
        const double ppd = PositiveOrOne(pixelsPerDegree);
        zoom.markTop = static_cast<float>(zoom.markRect.top / ppd);
        zoom.markBottom = static_cast<float>(zoom.markRect.bottom / ppd);
    } else {
        zoom.markTop = 0.0f;
        zoom.markBottom = 180.0f;
    }
}

void BTPlot::ShiftMark(int pixels)
{
    if (!currentZoom || pixels == 0)
        return;
    Zoom& zoom = *currentZoom;
    zoom.markRect.left -= pixels;
    zoom.markRect.right -= pixels;
    const auto seconds = static_cast<float>(pixels / PositiveOrOne(pixelsPerSecond));
    zoom.markLeft -= seconds;
    zoom.markRight -= seconds;
}

void BTPlot::UnMark()
{
    currentZoom->hasMark = currentZoom->markActive = 0;
    InvalidateMarkFrame(lastMark);
    RepaintNow();
}

void BTPlot::InvalidateMarkFrame(const plat::Rect& mark)
{
    if (mark.left == mark.right && mark.top == mark.bottom)
        return;   // never drawn
    const plat::Rect m = mark.normalised();
    const int f = kMarkFrame;
    InvalidateArea({m.left - f, m.top - f, m.right + f, m.top + f});
    InvalidateArea({m.left - f, m.bottom - f, m.right + f, m.bottom + f});
    InvalidateArea({m.left - f, m.top - f, m.left + f, m.bottom + f});
    InvalidateArea({m.right - f, m.top - f, m.right + f, m.bottom + f});
}
