/*
 * Paints the two plots from values asked of the owning window at each paint, so the panes keep no
 * copy of the data. A drag in the lower pane goes to the owner's SetCursor, which moves the shared
 * cursor and redraws the upper pane when the lag changes; the lower pane then repaints only its
 * own strip. Each title is placed after the curves, which are first entered as lines to be kept
 * clear.
 */
#include "display/XCorrPlots.h"

#include "display/SafeNumbers.h"
#include "display/TextRoom.h"
#include "display/XCorrWin.h"
#include "platform/gdi/DrawContext.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr plat::PenStyle kSegmentPens[2] = {{plat::rgb(0, 0, 255), 1, plat::PenSolid},
                                            {plat::rgb(255, 0, 0), 1, plat::PenSolid}};
constexpr plat::PenStyle kCursorPen{plat::colours::Black, 1, plat::PenDot};
constexpr plat::PenStyle kFunctionPen{plat::rgb(255, 0, 0), 1, plat::PenSolid};

// Uses the pen the context holds at the time, so both paints call it before selecting their own.
void ZeroLine(plat::DrawContext& dc, int width, int height)
{
    dc.moveTo(0, height / 2);
    dc.lineTo(width, height / 2);
}

} // namespace

XCPlot1::XCPlot1(XCorrWin& owner, plat::WindowHandle parent)
    : plat::PaintWindow(parent, owner.GetLayout().segmentPlot), owner_(owner)
{
    setBackground(plat::colours::White);
}

void XCPlot1::Redraw()
{
    invalidate();
    repaintNow();
}

void XCPlot1::paint(plat::DrawContext& dc, const plat::Rect&)
{
    const int w = clientWidth();
    const int h = clientHeight();
    ZeroLine(dc, w, h);
    const int n = owner_.N();
    // Scaling divides by n - 1, so at least two samples are needed.
    if (n < 2 || owner_.GetLayout().width <= 0)
        return;
    // The title goes where the waveforms leave room for it.
    TextRoom room(clientRect());
    DrawWaveforms(dc, w, h, n, room);
    dc.setBackgroundMode(plat::BackgroundMode::Transparent);
    dc.setTextAlign({plat::TextHAlign::Left, plat::TextVAlign::Top});
    plat::SelectedFont font(dc, XCorrTextFont());
    room.Text(dc, 2, 2, "Segment waveforms");
}

void XCPlot1::DrawWaveforms(plat::DrawContext& dc, int w, int h, int n, TextRoom& room)
{
    // One peak over both series gives them a common vertical scale, so their relative heights stay
    // comparable.
    float peak = 0.0f;
    for (const std::vector<FComplex>& series : owner_.Series())
        for (const FComplex& v : series)
            peak = std::max(peak, std::fabs(v.re));
    // Two silent segments draw no waveform, and the division by the peak below is avoided.
    if (peak == 0.0f)
        return;
    const double vertical = (h / 2) / static_cast<double>(peak);
    // The n samples span half the pane and start a quarter in: at w = 400 and n = 101 a sample
    // takes 2 pixels and an unshifted curve runs from 100 to 300. The quarters left at the sides
    // take up the shifts.
    const double horizontal = (w / static_cast<double>(n - 1)) / 2.0;
    // Indexed by segment, hence b before a.
    const std::array<int, 2> shifts{owner_.Shifts().b, owner_.Shifts().a};
    std::vector<plat::Point> points(static_cast<std::size_t>(n));
    for (int k = 0; k < 2; ++k) {
        const double sign = k == 1 && owner_.Inverted() ? -1.0 : 1.0;
        const std::vector<FComplex>& series = owner_.Series()[k];
        for (int i = 0; i < n; ++i)
            points[static_cast<std::size_t>(i)] = {
                SaturateInt((i + shifts[k]) * horizontal + w / 4),
                SaturateInt(h / 2 - sign * series[static_cast<std::size_t>(i)].re * vertical)};
        plat::SelectedPen pen(dc, kSegmentPens[k]);
        dc.polyline(points);
        room.KeepFree(points);
    }
}

XCPlot2::XCPlot2(XCorrWin& owner, plat::WindowHandle parent)
    : plat::PaintWindow(parent, owner.GetLayout().lower), owner_(owner)
{
    setBackground(plat::colours::White);
    setCursor(plat::CursorShape::Cross);
}

void XCPlot2::Redraw()
{
    invalidate();
    repaintNow();
}

double XCPlot2::PixelsPerBin() const
{
    const int n = owner_.N();
    // The first and last of the n values lie on the pane's edges, with n - 1 steps between them.
    return n < 2 ? 0.0 : clientWidth() / static_cast<double>(n - 1);
}

int XCPlot2::CursorX(int lag) const
{
    // The half bin puts the cursor on its point of the curve, since lag 0 is index n/2 of n - 1
    // steps. With n = 8 and 700 pixels a bin is 100 wide, and lag 0 gives 50 + 350 = 400, the x of
    // index 4.
    return SaturateInt(std::floor((lag + 0.5) * PixelsPerBin())) + clientWidth() / 2;
}

void XCPlot2::paint(plat::DrawContext& dc, const plat::Rect&)
{
    const int w = clientWidth();
    const int h = clientHeight();
    const int n = owner_.N();
    if (n < 2 || w <= 0 || owner_.GetLayout().width <= 0)
        return;
    const double perBin = PixelsPerBin();
    ZeroLine(dc, w, h);
    {
        plat::SelectedPen pen(dc, kCursorPen);
        const int x = CursorX(owner_.CursorLag());
        dc.moveTo(x, 0);
        dc.lineTo(x, h);
        // Remembered so that InvalidateCursorStrip knows which line to erase after the lag has
        // changed.
        lagDrawn_ = owner_.CursorLag();
    }
    const std::vector<float>& function = owner_.Function();
    const double perUnit = owner_.PixelsPerUnit();
    std::vector<plat::Point> points(function.size());
    for (std::size_t i = 0; i < function.size(); ++i)
        points[i] = {SaturateInt(static_cast<double>(i) * perBin), SaturateInt(h / 2 - function[i] * perUnit)};
    {
        plat::SelectedPen pen(dc, kFunctionPen);
        dc.polyline(points);
    }
    // The title goes where the function leaves room for it.
    TextRoom room(clientRect());
    // Only the curve is kept free; the dotted cursor may cross the title.
    room.KeepFree(points);
    dc.setBackgroundMode(plat::BackgroundMode::Transparent);
    dc.setTextAlign({plat::TextHAlign::Left, plat::TextVAlign::Top});
    plat::SelectedFont font(dc, XCorrTextFont());
    room.Text(dc, 2, 2, "Cross correlation function");
}

void XCPlot2::mouseDown(const plat::MouseEvent& e)
{
    if (e.button != plat::MouseButton::Left)
        return;
    // With the capture the release reaches this pane even when the button comes up outside it.
    captureMouse();
    dragging_ = true;
    // The owner must have the new lag before the strip is computed, while lagDrawn_ still holds
    // the old one until the next paint.
    owner_.SetCursor(e.position);
    InvalidateCursorStrip();
}

void XCPlot2::mouseMove(const plat::MouseEvent& e)
{
    // Outside the plot the cursor stays where it last was inside.
    if (!dragging_ || !clientRect().contains(e.position))
        return;
    owner_.SetCursor(e.position);
    InvalidateCursorStrip();
}

void XCPlot2::mouseUp(const plat::MouseEvent& e)
{
    if (e.button != plat::MouseButton::Left)
        return;
    // Ends the drag without moving the cursor, which stays at the last position inside.
    dragging_ = false;
    releaseMouse();
}

void XCPlot2::InvalidateCursorStrip()
{
    const int now = CursorX(owner_.CursorLag());
    const int before = CursorX(lagDrawn_);
    // Spans both the old line and the new one with a small margin, whichever is further left. The
    // repaint that follows updates lagDrawn_.
    invalidate({std::min(now, before) - 1, 0, std::max(now, before) + 2, clientHeight()});
    repaintNow();
}
