// Painting of the bearing/time plot: grid, time ticks and their times,
// selection polygon, the clicks in three passes with their link lines and
// tracked crosses, the mark; and single clicks drawn, redrawn and
// highlighted at once.
#include "display/BTPlot.h"

#include "display/BearingTimeDisplay.h"
#include "display/ColourPalette.h"
#include "display/NightDay.h"
#include "display/PlotSymbols.h"
#include "display/SafeNumbers.h"
#include "display/TextRoom.h"
#include "display/Zoom.h"
#include "display/ClickTypePens.h"
#include "model/ClickList.h"
#include "model/OldClick.h"
#include "model/SettingsBlocks.h"
#include "model/TimeFormat.h"
#include "platform/core/Seams.h"
#include "platform/gdi/DrawContext.h"
#include "platform/ui/PaintWindow.h"
#include "session/Events.h"
#include "session/OfflineEvent.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <utility>

namespace {

// Paints the plot in layers, each over the one before: grid lines, time ticks, the selection
// polygon, the clicks and last the mark. The scales are worked out first, since positions come
// from sample times and axis values through them. Beside this full paint there is a quick path:
// arriving clicks queue up, one coalesced call follows the newest and draws the queue, and a full
// redraw takes the queue over instead. Single clicks are highlighted by drawing over them, and
// un-highlighted by repainting their place from the background.
constexpr int kModeDetecting = 2;

bool IsEcho(const OldClick& click)
{
    return (click.Header().Flags & ClickFlagEcho) != 0;
}

bool Detecting()
{
    return plat::applicationMode() == kModeDetecting;
}

// The palette arrays hold 25 entries, so a stored colour outside 0 to 24 takes the nearest end: 30
// becomes 24.
int PaletteIndex(int k)
{
    return std::clamp(k, 0, 24);
}

std::uint32_t SymbolOf(const OldClick& click)
{
    return g_ClickIdSettings ? g_ClickIdSettings->GetSymbol(click.Header().Type) : static_cast<std::uint32_t>(SymbolCircle);
}

// Colour index of the click in the linked-train scheme: its event's colour,
// or the colour of the event its links lead to; without an event its header's.
int LinkedTrainColour(const OldClick& click)
{
    TOfflineEvent* event = click.GetEvent(0);
    if (!event)
        return PaletteIndex(click.Header().EventColour);
    // An event whose links lead nowhere keeps its own colour.
    if (TOfflineEvent* linked = FollowEventLink(event, 0, event))
        event = linked;
    return PaletteIndex(event->Info().Colour);
}

void DrawLines(plat::DrawContext& dc, int count, int height, int width)
{
    // The lines cut the height into count + 1 equal bands: 3 lines in 400 pixels lie at 100, 200
    // and 300. A count of 0 draws nothing.
    for (int i = 0; i < count; ++i) {
        const int y = SaturateInt(static_cast<double>(height) / (count + 1) * (i + 1));
        dc.moveTo(0, y);
        dc.lineTo(width, y);
    }
}

// A tick's time as its label: the time of day when the header shows UTC
// alone, else the time into the section, "m:ss" or "h:mm:ss".
std::string TickTimeText(std::int64_t seconds)
{
    if (g_DisplayParams.timeShown == 0) {
        std::string clock = FormatTime(g_SectionTime.start, static_cast<double>(seconds));
        // Without a clock text the label falls back to the time into the section.
        if (!clock.empty())
            return clock;
    }
    char text[32];
    // 125 seconds read "2:05" and 3725 read "1:02:05"; the hour appears only from 3600 on.
    if (seconds < 3600)
        std::snprintf(text, sizeof text, "%lld:%02lld", static_cast<long long>(seconds / 60),
                      static_cast<long long>(seconds % 60));
    else
        std::snprintf(text, sizeof text, "%lld:%02lld:%02lld", static_cast<long long>(seconds / 3600),
                      static_cast<long long>(seconds / 60 % 60), static_cast<long long>(seconds % 60));
    return text;
}

} // namespace

void BTPlot::DrawTickTimes(plat::DrawContext& dc, TextRoom& room, int left, int top) const
{
    const std::int16_t tick = g_DisplayParams.timeTicks;
    const double rate = DisplaySampleRate();
    const int width = client_.width();
    // Written as a negated test so that a rate that is not a number is turned away as well.
    if (tick <= 0 || !(rate > 0.0))
        return;
    // The step is in samples and at least 1; a step of 0 would divide by zero below and never
    // advance the loop.
    const std::int64_t step = std::max<std::int64_t>(static_cast<std::int64_t>(tick * rate), 1);
    const plat::TextMetrics metrics = dc.textMetrics();
    const double spacing = static_cast<double>(step) / rate * pixelsPerSecond;
    if (!(spacing > 0.0))
        return;
    const auto seconds = [&](std::int64_t sample) { return static_cast<std::int64_t>(sample / rate); };
    // The labels of the two window ends stand for the width of those between, which saves
    // measuring each one before choosing the interval.
    const int widest = std::max(dc.textExtent(TickTimeText(seconds(windowStart))).width,
                                dc.textExtent(TickTimeText(seconds(windowEnd))).width);
    // With labels 40 pixels wide, a character of 6 and ticks 20 apart, 46 / 20 rounds up to 3:
    // every third tick gets its time.
    const auto every = static_cast<std::int64_t>(std::ceil((widest + metrics.aveCharWidth) / spacing));
    dc.setTextAlign({plat::TextHAlign::Centre, plat::TextVAlign::Top});
    dc.setBackgroundMode(plat::BackgroundMode::Transparent);
    // Starts on the last tick at or before the window start: with a step of 100 and a window from
    // 250, that is 200.
    for (std::int64_t s = windowStart / step * step; s < static_cast<std::int64_t>(windowEnd); s += step) {
        // Ticks are counted from the section start and not from the window, so the same ticks keep
        // their labels while the pane scrolls.
        if ((s / step) % std::max<std::int64_t>(every, 1) != 0)
            continue;
        const std::string text = TickTimeText(seconds(s));
        const int x = SaturateInt(SampleToX(s));
        const int half = dc.textExtent(text).width / 2;
        // A label that would stick out on either side is dropped whole. This also drops the tick
        // that begins left of the window.
        if (x - half >= 0 && x + half <= width)
            room.Text(dc, left + x, top, text);
    }
}

void BTPlot::Paint(plat::DrawContext& dc, const plat::Rect& rect)
{
    dc.setTextColour(NightDayHighlight());
    DrawPlot(dc, rect, false);
}

void BTPlot::DrawPlot(plat::DrawContext& dc, const plat::Rect& rect, bool)
{
    // Has to come first: the grid, the polygon, the clicks and the mark below are all placed with
    // these scales.
    CalcScales();
    const int width = client_.width(), height = client_.height();
    const int axis = static_cast<int>(g_DisplayParams.verticalAxis);
    const double rate = DisplaySampleRate();

    // Horizontal grid lines.
    if (axis == AxisIci || axis == AxisAmplitude) {
        plat::SelectedPen pen(dc, NightDayDotPen());
        DrawLines(dc, GridLines(axis), height, width);
    } else if (axis == AxisBearing) {
        const int n = GridLines(AxisBearing);
        for (int i = 0; i < n; ++i) {
            // Five lines lie at 30, 60, 90, 120 and 150 degrees. The angles only rise, so those
            // below the range are passed over and the first one above it ends the loop.
            const int angle = (i + 1) * 180 / (n + 1);
            if (angle < bearingMin)
                continue;
            if (angle > bearingMax)
                break;
            // Broadside, 90 degrees, gets a solid line to stand out from the dotted ones.
            plat::SelectedPen pen(dc, angle == 90 ? NightDaySolidPen() : NightDayDotPen());
            // The lowest bearing of the range lies at the top edge, y = 0, and bearings grow
            // downwards.
            const int y = SaturateInt((angle - bearingMin) * static_cast<double>(pixelsPerDegree));
            dc.moveTo(0, y);
            dc.lineTo(width, y);
        }
    }

    // Time ticks; a rate or interval that is not above 0 draws none.
    const std::int16_t tick = g_DisplayParams.timeTicks;
    if (tick > 0 && rate > 0.0) {
        plat::SelectedPen pen(dc, NightDaySolidPen());
        const std::int64_t step = std::max<std::int64_t>(static_cast<std::int64_t>(tick * rate), 1);
        // Same start and step as in DrawTickTimes, so the times there stand over these ticks; a
        // change to one has to be made to both.
        for (std::int64_t s = windowStart / step * step; s < static_cast<std::int64_t>(windowEnd); s += step) {
            const int x = SaturateInt(SampleToX(s));
            dc.moveTo(x, 0);
            dc.lineTo(x, 5);
            dc.moveTo(x, height);
            dc.lineTo(x, height - 5);
        }
    }

    // The selection polygon, in the axis mode it was drawn in.
    if (!polygon.times.empty() && polygon.axisMode == axis) {
        plat::SelectedPen pen(dc, NightDaySolidPen());
        std::vector<plat::Point> points;
        // The vertices are kept as sample times and axis values, with one entry of each per
        // vertex, and turned into pixels at each paint, so the polygon moves with the clicks when
        // the view changes.
        for (std::size_t i = 0; i < polygon.times.size(); ++i)
            points.push_back(PointFromValues(polygon.times[i], polygon.values[i], polygon.axisMode));
        if (polygon.state == 2) {
            plat::SelectedBrush brush(dc, polygonBrush);
            dc.beginPath();
            dc.moveTo(points.front());
            for (std::size_t i = 1; i < points.size(); ++i)
                dc.lineTo(points[i]);
            dc.endPath();
            dc.strokeAndFillPath();
        } else if (polygon.state == 1) {
            // Still being drawn: the vertices so far are joined, and a dotted line runs from the
            // last one to the mouse.
            dc.polyline(points);
            plat::SelectedPen dot(dc, NightDayDotPen());
            dc.moveTo(points.back());
            dc.lineTo(polygon.mouse);
        }
    }

    DrawClicks(dc, rect);

    if (Zoom* zoom = currentZoom; zoom && zoom->markActive) {
        plat::SelectedPen pen(dc, markPen);
        // Hollow, as a filled rectangle would cover the clicks just drawn.
        plat::SelectedBrush hollow(dc, plat::BrushStyle{0, plat::BrushHollow});
        DrawMark(dc, *zoom);
    }
}

void BTPlot::DrawClicks(plat::DrawContext& dc, const plat::Rect& rect)
{
    dc.setTextAlign({});
    if (!(DisplaySampleRate() > 0.0))
        return;
    const bool detecting = Detecting();
    if (g_DisplayParams.verticalAxis == AxisIci) {
        // Only clicks with an event colour that are not echoes appear on the interval axis, and
        // they are drawn from the oldest to the newest.
        for (OldClick* click = OldClick::FirstForward(); click; click = click->Newer()) {
            if (click->Header().EventColour != 0 && !IsEcho(*click))
                DrawClick(dc, *click);
            if (click == OldClick::FirstBackward())
                break;
        }
        return;
    }
    // The sample at the left edge of the painted area, not of the pane, so a narrow repaint while
    // detecting can stop early in the first pass.
    const std::uint32_t firstPassLimit = XToSample(rect.left);
    OldClick* const oldestEnd = OldClick::FirstForward();
    // A symbol (with its tracking cross) wholly beside the painted area
    // leaves it as it is; a click joined to another by a line may not.
    const bool linked = g_DisplayParams.clickLinking != 0;
    const auto beside = [&](const OldClick& click) {
        if (linked)
            return false;
        const double x = ClickX(click);
        // Half the symbol, plus 14 pixels for the cross, whose arms are 12 long. A symbol 10 wide
        // reaches 19: with an area starting at 100, a click at 80 is skipped and one at 81 is
        // drawn.
        const double reach = SymbolWidth(click) / 2.0 + 14.0;
        return x + reach < rect.left || x - reach > rect.right;
    };
    // Pass 1: no event type; 2: typed echoes; 3: typed clicks. Newest first,
    // so older clicks lie over newer ones and each pass over the one before.
    for (int pass = 1; pass <= 3; ++pass) {
        for (OldClick* click = OldClick::FirstBackward(); click; click = click->Older()) {
            const ClickHeader& header = click->Header();
            if (detecting) {
                // The limit is signed on purpose: a left edge at sample 5 gives -15, where
                // unsigned arithmetic would wrap to a huge number and end the pass at its first
                // click.
                const std::int64_t limit = pass == 1 ? static_cast<std::int64_t>(firstPassLimit) - 20 : windowStart;
                // The walk goes back in time, so the clicks after this one are older still and the
                // pass can end. This relies on the list being in order of start sample.
                if (static_cast<std::int64_t>(header.StartSample) < limit)
                    break;
            }
            const bool typed = header.EventColour != 0;
            const bool echo = IsEcho(*click);
            // The three conditions exclude each other, so no click is drawn twice. An echo without
            // an event type belongs to the first pass.
            if (((pass == 1 && !typed) || (pass == 2 && typed && echo) || (pass == 3 && typed && !echo)) &&
                !beside(*click))
                DrawClick(dc, *click);
            if (click == oldestEnd)
                break;
        }
    }
}

// Draws the symbol when the click is visible, and then the line to its linked click, which may be
// needed even when this click itself is hidden.
void BTPlot::DrawClick(plat::DrawContext& dc, OldClick& click)
{
    const ClickHeader& header = click.Header();
    const int scheme = g_DisplayParams.colourMode;
    const double x = ClickX(click);
    if (IsClickVisible(&click)) {
        int k = 0;
        plat::PenStyle pen = palettePens[0];
        plat::BrushStyle brush = paletteBrushes[0];
        // Scheme 1 colours by click type. A type without a pen or brush of its own, or a program
        // without type settings, gets palette entry 0.
        if (scheme == 1) {
            if (g_ClickIdSettings) {
                pen = ClickTypePen(*g_ClickIdSettings, header.Type).value_or(palettePens[0]);
                brush = ClickTypeBrush(*g_ClickIdSettings, header.Type).value_or(paletteBrushes[0]);
            }
        } else {
            // Scheme 2 uses the colour of the linked train, any other scheme the event type.
            k = scheme == 2 ? LinkedTrainColour(click) : PaletteIndex(click.EventType());
            pen = palettePens[static_cast<std::size_t>(k)];
            brush = paletteBrushes[static_cast<std::size_t>(k)];
        }
        // The highlight comes before the echo test, so a highlighted echo is yellow too.
        if (&click == highlighted_)
            brush = yellowBrush;
        else if (IsEcho(click))
            brush = whiteBrush;
        plat::SelectedPen selectedPen(dc, pen);
        plat::SelectedBrush selectedBrush(dc, brush);
        const int cx = SaturateInt(x), cy = SaturateInt(ClickY(click));
        DrawSymbol(dc, cx, cy, static_cast<int>(SymbolOf(click)), SymbolWidth(click), SymbolSize(click),
                   !IsEcho(click));
        if (header.Tracked != 0 && g_DisplayParams.highlightTracked) {
            dc.moveTo(cx - 12, cy);
            dc.lineTo(cx + 12, cy);
            dc.moveTo(cx, cy - 12);
            dc.lineTo(cx, cy + 12);
        }
    }
    OldClick* linked = LinkedClick(click);
    // One visible end is enough. The line takes this click's event colour whatever the colour
    // scheme.
    if (linked && (IsClickVisible(&click) || IsClickVisible(linked))) {
        plat::SelectedPen pen(dc, palettePens[static_cast<std::size_t>(PaletteIndex(header.EventColour))]);
        dc.moveTo(SaturateInt(x), SaturateInt(ClickY(click)));
        dc.lineTo(SaturateInt(ClickX(*linked)), SaturateInt(ClickY(*linked)));
    }
}

// The click that follows in the same coda, or null when the click has no coda word or carries the
// end flag. Clicks of other event colours and those without a coda word may lie in between and are
// stepped over.
OldClick* BTPlot::NextCodaClick(OldClick& click) const
{
    const ClickHeader& header = click.Header();
    if (header.Coda == 0 || (header.Coda & kCodaEnd))
        return nullptr;
    for (OldClick* c = click.Newer(); c; c = c->Newer()) {
        const std::uint16_t coda = c->Header().Coda;
        if (coda == 0 || c->Header().EventColour != header.EventColour)
            continue;
        // The start of the whale's next coda: this one lost its end.
        return (coda & kCodaStart) ? nullptr : c;
    }
    return nullptr;
}

// Mode 0 joins the clicks of a coda, mode 2 those of one event, and mode 3 also leads on to an
// event whose linkEvent names this one; any other mode joins nothing. The search runs towards
// newer clicks only, so each line is drawn from its older end.
OldClick* BTPlot::LinkedClick(OldClick& click) const
{
    const int mode = g_DisplayParams.clickLinking;
    if (mode == 0)
        return NextCodaClick(click);
    if (mode != 2 && mode != 3)
        return nullptr;
    const TOfflineEvent* event = click.GetEvent(0);
    // Id 0 is turned away, as in mode 3 it would match every event whose linkEvent is 0.
    if (!event || event->Info().Id == 0)
        return nullptr;
    const auto id = static_cast<std::int32_t>(event->Info().Id);
    for (OldClick* c = click.Newer(); c; c = c->Newer()) {
        const TOfflineEvent* other = c->GetEvent(0);
        // Hidden clicks are stepped over, so the line goes on to the next one shown and does not
        // end at a symbol that is not there.
        if (!other || !IsClickVisible(c))
            continue;
        if (other == event || (mode == 3 && other->Info().linkEvent == id))
            return c;
    }
    return nullptr;
}

void BTPlot::NewClick(OldClick& click)
{
    if (owner_)
        owner_->CountDrawnClick();
    TheClickList().lastVisible = &click;
    // The queue holds bare pointers, so a click that is deleted while it waits has to be taken out
    // through ForgetClick.
    newClicks_.push_back(&click);
    newClickDraw_.request();
}

void BTPlot::DrawNewClicks()
{
    // Whoever calls, the request is used up here, so the same clicks are not drawn a second time
    // at the frame's end.
    newClickDraw_.cancel();
    FollowNewest();
    // Following may have let scrolled-out clicks go (ForgetClick drops them here).
    const std::vector<OldClick*> clicks = std::exchange(newClicks_, {});
    // The queue has been emptied by now even when there is no pane, so it cannot grow while
    // nothing is shown.
    if (pane_ && !clicks.empty())
        pane_->drawNow([&](plat::DrawContext& dc) {
            for (OldClick* click : clicks)
                DrawNewClickOn(dc, *click);
        });
}

void BTPlot::FollowWaitingClicks()
{
    if (!newClickDraw_.pending())
        return;
    // Cancelled before following, so that a Redraw made on the way finds nothing pending and does
    // not come back in here.
    newClickDraw_.cancel();
    FollowNewest();
    // Dropped without being drawn: the caller has to paint the whole pane next, or these clicks
    // stay missing until something else does.
    newClicks_.clear();
}

// Draws the bare symbol in the header's event colour. Link lines, the tracked cross and the
// highlight belong to DrawClick and appear when the click is next painted through it.
void BTPlot::DrawNewClickOn(plat::DrawContext& dc, OldClick& click)
{
    const ClickHeader& header = click.Header();
    const bool echo = IsEcho(click);
    // The same choice as in DrawClicks, so no click shows up on the interval axis that the next
    // full paint would take away.
    if (g_DisplayParams.verticalAxis == AxisIci && (header.EventColour == 0 || echo))
        return;
    if (echo && !g_DisplayParams.showEchoes)
        return;
    const auto k = static_cast<std::size_t>(PaletteIndex(header.EventColour));
    plat::SelectedPen pen(dc, palettePens[k]);
    plat::SelectedBrush brush(dc, echo ? whiteBrush : paletteBrushes[k]);
    DrawSymbol(dc, SaturateInt(ClickX(click)), SaturateInt(ClickY(click)), static_cast<int>(SymbolOf(click)),
               SymbolWidth(click), SymbolSize(click), !echo);
}

// The highlighted click's place is painted again from the background up:
// drawn over, a hollow echo symbol or one that changed shape since would
// keep the highlight's yellow.
void BTPlot::RemoveHighlight()
{
    // Cleared before the repaint, because DrawClick compares against highlighted_ and would paint
    // the click yellow again.
    OldClick* previous = std::exchange(highlighted_, nullptr);
    // Asks for the cross's area even if the click is not tracked now, so a cross drawn earlier
    // goes as well.
    if (previous)
        InvalidateClick(*previous, false, true);
}

void BTPlot::Highlight(OldClick* click)
{
    RemoveHighlight();
    // Set before drawing, since DrawClick picks the yellow brush by this pointer. Null only takes
    // the old highlight away.
    highlighted_ = click;
    if (click)
        DrawClickNow(*click);
}

void BTPlot::DrawClickNow(OldClick& click)
{
    if (pane_)
        pane_->drawNow([&](plat::DrawContext& dc) {
            // This drawing does not pass through DrawPlot, so the scales are brought up to date
            // here.
            CalcScales();
            DrawClick(dc, click);
        });
}

void BTPlot::InvalidateClick(const OldClick& click, bool wholeHeight, bool withCross)
{
    OldClick& c = const_cast<OldClick&>(click);
    const double x = ClickX(click), y = ClickY(c);
    // One pixel of margin around the symbol: 10 wide and 8 high at (100, 50) gives a box from 94
    // to 106 and from 45 to 55.
    const double w = SymbolWidth(click) / 2.0 + 1, h = SymbolSize(click) / 2.0 + 1;
    plat::Rect box{SaturateInt(x - w), SaturateInt(y - h), SaturateInt(x + w), SaturateInt(y + h)};
    if (wholeHeight) {
        box.top = 0;
        box.bottom = client_.height();
    }
    // The union only ever enlarges the box, so a full-height strip stays full height. The right
    // and bottom sides go to 13, one pixel beyond the cross's arms.
    if ((click.Header().Tracked != 0 && g_DisplayParams.highlightTracked) || withCross)
        box = box.united({SaturateInt(x - 12), SaturateInt(y - 12), SaturateInt(x + 13), SaturateInt(y + 13)});
    InvalidateArea(box);
    // Paints at once, so callers must have changed the click's state before they call.
    if (pane_)
        pane_->repaintNow();
}

void BTPlot::Redraw(PaintWhen when)
{
    // New clicks waiting for their frame are followed first: the whole pane
    // then shows them where they belong.
    FollowWaitingClicks();
    if (pane_) {
        // With any other value of when, the pane is only marked and gets painted later, so several
        // changes can share one paint.
        pane_->invalidate(client_);
        if (when == PaintWhen::Now)
            pane_->repaintNow();
    }
    // The times above the pane follow its window.
    if (owner_)
        owner_->RedrawTexts();
}

void BTPlot::DrawMark(plat::DrawContext& dc, Zoom& zoom)
{
    // The mark is kept in seconds and degrees and turned into pixels here, so it follows a change
    // of scale: 2 s at 50 pixels per second lies at 100. While the left button is down, the pixel
    // rectangle is left as it is.
    if (!leftButtonDown) {
        zoom.markRect.left = SaturateInt(zoom.markLeft * static_cast<double>(pixelsPerSecond));
        zoom.markRect.right = SaturateInt(zoom.markRight * static_cast<double>(pixelsPerSecond));
        zoom.markRect.top = SaturateInt(zoom.markTop * static_cast<double>(pixelsPerDegree));
        zoom.markRect.bottom = SaturateInt(zoom.markBottom * static_cast<double>(pixelsPerDegree));
    }
    plat::Rect frame = zoom.markRect;
    if (g_DisplayParams.verticalAxis == AxisBearing) {
        // Two pixels outwards, half the width of the mark pen, so its stroke lies around the
        // marked area and not over it.
        frame = {frame.left - 2, frame.top - 2, frame.right + 2, frame.bottom + 2};
    } else {
        // Off the bearing axis the mark is a band of time, so it takes the pane's whole height and
        // its bearing edges do not count.
        frame = {frame.left - 2, 0, frame.right + 2, client_.height()};
        zoom.markRect.top = 0;
        zoom.markRect.bottom = client_.height();
    }
    // Keeps the mark itself, without the two pixels added for the frame.
    lastMark = zoom.markRect;
    dc.rectangle(frame);
}

long BTPlot::OnNightDay(int scheme)
{
    // Entry 0 turns white at night so that it shows on the black ground; the other entries keep
    // their colours.
    const plat::ColourRef colour = scheme == SchemeNight ? plat::colours::White : ColourPalette[0];
    palettePens[0] = {colour, 1, plat::PenSolid};
    paletteBrushes[0] = {colour, plat::BrushSolid};
    // A scheme that is neither night nor day leaves the background as it was.
    if (scheme == SchemeNight)
        background = plat::colours::Black;
    else if (scheme == SchemeDay)
        background = plat::colours::White;
    if (pane_)
        pane_->setBackground(background);
    return 0;
}

void BTPlot::SetPaletteColour(int k)
{
    // Clamped like every palette index, so an out-of-range k remakes the first or last entry.
    // Nothing is repainted here; the new colour shows with the next drawing.
    const auto i = static_cast<std::size_t>(PaletteIndex(k));
    palettePens[i] = {ColourPalette[i], 1, plat::PenSolid};
    paletteBrushes[i] = {ColourPalette[i], plat::BrushSolid};
}
