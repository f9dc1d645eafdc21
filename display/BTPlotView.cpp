// The pane's life, its selection and its time window: construction,
// selecting and forgetting clicks, resetting the window from the display
// settings, the scroll bar over the section, scrolling by the operator and
// following the newest click.
#include "display/BTPlot.h"

#include "model/ApplicationMode.h"
#include "app/FormLaunchers.h"
#include "display/BTPlotPane.h"
#include "display/MyHint.h"
#include "display/BearingTimeDisplay.h"
#include "display/ColourPalette.h"
#include "display/SafeNumbers.h"
#include "display/Zoom.h"
#include "model/OldClick.h"
#include "model/OpenFileState.h"
#include "model/SectionPoint.h"
#include "model/SettingsBlocks.h"
#include "platform/core/Seams.h"
#include "identification/AutoIdWindow.h"

#include <algorithm>
#include <cmath>

// Keeps one stretch of time in three units that must agree: windowStart and windowEnd in samples,
// scrollPosition in pixels, and the start time setting in seconds. SetScrollBar fits the bar to
// the section, while ScrollBy goes the other way, from scrollPosition to the window, and shifts
// the picture already drawn. EvHScroll and FollowNewest both go through ScrollBy, which leaves the
// strip to repaint in uncovered for its caller to invalidate. Clicks are held as plain pointers,
// which ForgetClick clears.
BTPlot::BTPlot(BearingTimeDisplay* owner) : owner_(owner)
{
    for (int k = 0; k < 25; ++k)
        SetPaletteColour(k);
    WindowFromSettings();
    // PopZoom falls back on this record when the stack is empty, and callers dereference
    // currentZoom unchecked, so it must exist from the start.
    baseZoom_ = std::make_unique<Zoom>(0, 0, 0.0f, 0.0f);
    currentZoom = baseZoom_.get();
}

BTPlot::~BTPlot()
{
    // The hover pop-up describes one of this plot's clicks: it goes with the plot.
    CloseClickHover();
    ZoomRightOut();
    pane_.reset();
}

// The pane stays owned by pane_: the reference ends with DestroyPane, another CreatePane or the
// plot itself.
plat::PaintWindow& BTPlot::CreatePane(plat::Window& parent)
{
    pane_ = std::make_unique<BTPlotPane>(*this, parent);
    return *pane_;
}

void BTPlot::DestroyPane()
{
    hint_.reset();
    pane_.reset();
}

void BTPlot::SetClientSize(int width, int height)
{
    // A frame narrower than its margins arrives negative: a 40 pixel display with characters 8
    // wide gives 24 - 40 = -16, kept here as 0.
    client_ = {0, 0, std::max(width, 0), std::max(height, 0)};
}

void BTPlot::WindowFromSettings()
{
    const double rate = DisplaySampleRate();
    const double start = g_DisplayParams.startTime;
    windowLength = static_cast<float>(g_DisplayParams.windowLength);
    // At 48000 samples/s, a start of 10 s and a length of 30 s give 480000 to 1920000.
    windowStart = SaturateU32(rate * start);
    windowEnd = SaturateU32(rate * windowLength + windowStart);
}

void BTPlot::InvalidateArea(const plat::Rect& area)
{
    if (pane_)
        pane_->invalidate(area);
}

void BTPlot::RepaintNow()
{
    if (pane_)
        pane_->repaintNow();
}

void BTPlot::SelectClick(OldClick* click, unsigned flags)
{
    if (click) {
        selected_ = click;
        // ZoomOut looks the click up again by this number, as the list may have changed.
        selectedNumber_ = click->Number();
        if (!(flags & SelectNoHighlight))
            Highlight(click);
        if (!(flags & SelectNoPlay) && owner_)
            owner_->PlayClickedOnClick(click);
        if (!(flags & SelectNoShow))
            click->Show(true);
    } else {
        selected_ = nullptr;
        RemoveHighlight();
    }
    if (!(flags & SelectNoPosition) && owner_)
        owner_->ShowPositionAtStart();
}

// Compares addresses only and never reads the click. Clicks that are not held here pass without
// effect.
void BTPlot::ForgetClick(const OldClick* click)
{
    if (const std::optional<ClickHoverPlace> hover = ClickHoverShown(); hover && hover->click == click)
        CloseClickHover();
    if (click == highlighted_)
        highlighted_ = nullptr;
    if (click == selected_)
        selected_ = nullptr;
    std::erase(newClicks_, click);
}

void BTPlot::ResetTimeWindow(int mode)
{
    CloseClickHover();
    if (mode == 2) {
        ZoomRightOut();
        // Must precede WindowFromSettings below, since the call inside ZoomRightOut still used the
        // old start.
        g_DisplayParams.startTime = 0.0f;
    }
    WindowFromSettings();
    EndPolygon();
    SetScrollBar(1);
}

void BTPlot::ResetView()
{
    ZoomRightOut();
    leftButtonDown = false;
    markDragged = false;
    selected_ = nullptr;
    highlighted_ = nullptr;
    Redraw();
    SetScrollBar(2);
}

// Mode 1 takes the position from the current window, 2 goes to the section's start, and any other
// value to its end.
void BTPlot::SetScrollBar(int mode)
{
    CalcScales();
    const int width = client_.width();
    const double rate = DisplaySampleRate();
    const SectionPoint* section = g_CurrentSection;
    const bool wasHidden = scrollBarHidden;
    if (!section || !(rate > 0.0)) {
        scrollPosition = 0;
        scrollMaximum = 0;
        g_DisplayParams.startTime = 0.0f;
        scrollBarHidden = true;
    } else {
        const double seconds = std::trunc(section->duration / rate);
        // Whole seconds plus two, so the cut-off fraction still has room: 90.7 s at 20 pixels/s
        // gives 92 * 20 = 1840. In a pane 800 wide, the end position is then 1040.
        const int length = SaturateInt((seconds + 2.0) * pixelsPerSecond);
        scrollMaximum = length;
        if (length > width) {
            if (mode == 1)
                scrollPosition = SaturateInt(SampleToX(0) * -1.0);
            else if (mode == 2)
                scrollPosition = 0;
            else
                scrollPosition = std::max(length - width, 0);
            scrollBarHidden = false;
        } else {
            scrollPosition = 0;
            scrollBarHidden = true;
            g_DisplayParams.startTime = 0.0f;
            // The whole section fits, so the window moves to sample 0 and keeps its length; the
            // span has to be taken before windowStart is overwritten.
            const std::uint32_t span = windowEnd - windowStart;
            windowStart = 0;
            windowEnd = span;
        }
    }
    if (pane_) {
        pane_->showScrollBar(plat::ScrollBarKind::Horizontal, !scrollBarHidden);
        if (!scrollBarHidden)
            pane_->setScrollInfo(plat::ScrollBarKind::Horizontal, {0, scrollMaximum, width, scrollPosition});
    }
    if (wasHidden && !scrollBarHidden && owner_)
        owner_->Redraw(true, PaintWhen::AtFrame);
    if (section && rate > 0.0 && (wasHidden || scrollBarHidden))
        PostAutoIdLayout();   // the bar changes the height the identification rows follow
    ReadoutFollowsView();
}

void BTPlot::EvHScroll(plat::ScrollAction action, int position)
{
    if (IsAppBusy())
        return;
    const int width = client_.width();
    const int old = scrollPosition;
    int wanted = old;
    switch (action) {
    case plat::ScrollAction::LineUp: wanted = old - width / 10; break;
    case plat::ScrollAction::LineDown: wanted = old + width / 10; break;
    case plat::ScrollAction::PageUp: wanted = old - width * 9 / 10; break;
    case plat::ScrollAction::PageDown: wanted = old + width * 9 / 10; break;
    case plat::ScrollAction::Track: wanted = position; break;
    default: break;
    }
    // The inner max keeps the upper bound from falling below 0, which std::clamp does not allow.
    const int next = std::clamp(wanted, 0, std::max(scrollMaximum - width, 0));
    // The bar shows where the window is, wherever the operator pulled it.
    if (pane_)
        pane_->setScrollPosition(plat::ScrollBarKind::Horizontal, next);
    if (next == old)
        return;
    // Set before the call: ScrollBy computes the window from scrollPosition and uses its argument
    // only to shift the picture and the mark.
    scrollPosition = next;
    if (ScrollBy(next - old)) {
        InvalidateArea(uncovered);
        InvalidateArea({0, 0, width, 5});
        InvalidateArea({0, client_.height() - 5, width, client_.height()});
        RepaintNow();
    }
}

void BTPlot::EvMouseWheel(plat::Point point, int delta)
{
    pointer_ = point;
    constexpr int kNotch = 120;
    wheelRemainder += delta;
    // Part notches add up across events: three deltas of 50 make 150, one step with 30 left over.
    // Division truncates towards zero, so turning the other way works alike.
    const int notches = wheelRemainder / kNotch;
    wheelRemainder %= kNotch;
    const plat::ScrollAction step = notches > 0 ? plat::ScrollAction::LineUp : plat::ScrollAction::LineDown;
    for (int i = 0; i < std::abs(notches); ++i)
        EvHScroll(step, 0);
}

bool BTPlot::ScrollBy(int pixels)
{
    const double rate = DisplaySampleRate();
    if (!(pixelsPerSecond > 0.0f) || !(rate > 0.0))
        return false;
    // The clicks move under the hover pop-up: it goes.
    if (pixels != 0)
        CloseClickHover();
    // Taken from the absolute position, so rounding does not build up over many scrolls.
    windowStart = SaturateU32(scrollPosition / static_cast<double>(pixelsPerSecond) * rate);
    windowEnd = SaturateU32(rate * windowLength + windowStart);
    // Whole seconds only: a window starting at 52.5 s stores 52.
    g_DisplayParams.startTime = static_cast<float>(std::trunc(windowStart / rate));
    if (owner_)
        owner_->FindVisibleRange();
    ShiftMark(pixels);
    // The picture moves left by the scroll; the strip it uncovers is painted again.
    const int width = client_.width();
    // In a pane 800 wide, a scroll of 80 uncovers 720 to 800 and one of -80 uncovers 0 to 80;
    // beyond the width it is the whole pane.
    uncovered = pixels > 0 ? plat::Rect{std::max(width - pixels, 0), 0, width, client_.height()}
                           : plat::Rect{0, 0, std::min(-pixels, width), client_.height()};
    if (pane_)
        pane_->scrollContents(-pixels);
    if (owner_)
        owner_->RedrawTexts();
    ReadoutFollowsView();
    return true;
}

void BTPlot::FollowNewest()
{
    // The picture must not move under a button the operator is holding.
    if (plat::applicationMode() == ModeAnalysingRawData && (leftButtonDown || rightButtonTracking))
        return;
    const int width = client_.width();
    CalcScales();
    const SectionPoint* section = g_CurrentSection;
    const double rate = DisplaySampleRate();
    if (!section || !(rate > 0.0))
        return;
    const int length = SaturateInt((std::trunc(section->duration / rate) + 2.0) * pixelsPerSecond);
    if (length <= width) {
        // Until the section outgrows the pane nothing scrolls; the first follow after that
        // repaints the whole pane, not just a strip.
        repaintOnFirstFollow = true;
        return;
    }
    const int old = scrollPosition;
    SetScrollBar(3);
    if (repaintOnFirstFollow) {
        repaintOnFirstFollow = false;
        InvalidateArea(client_);
    }
    const int d = scrollPosition - old;
    if (d <= 0)
        return;
    ScrollBy(d);
    // While a run records, the clicks it has scrolled past are written and
    // let go, so that memory stays bounded however long it runs; once it has
    // ended the section is read back whole, and clicks that still arrive
    // (queued before a Stop) join it.
    if (plat::applicationMode() == ModeAnalysingRawData)
        OldClick::FlushBefore(windowStart);
    // Widens the strip to the left so that symbols reaching across its edge are redrawn whole: a
    // maxLength of 200 and a clickWidth of 10 give 21 pixels.
    const double symbolMargin = g_TriggerParams.maxLength * 0.01 * g_DisplayParams.clickWidth + 1.0;
    uncovered.left = std::max(SaturateInt(uncovered.left - symbolMargin), 0);
    uncovered.right = width;
    InvalidateArea(uncovered);
    if (owner_)
        owner_->ClearReadout();
}
