/*
 * Paints the waveform pane of one click and turns pixels into samples and back for its measuring
 * tools. A paint with a click to show first has the owner recompute its scales, then draws from
 * back to front: the line being dragged or the marked segments, the traces, the ticks and last the
 * texts, which avoid the traces. panes_ and halfDelay_ are set by painting and read by the band
 * and segment geometry, so mouse handling works with the layout last painted. Two marked segments
 * go through OrderedSegments to a replaceable opener, and the one cross-correlation window is
 * reached through g_XCorrWindow.
 */
#include "display/ClickPlot.h"

#include "display/BearingTimeDisplay.h"
#include "display/ClickWave.h"
#include "display/DisplayWindowParts.h"
#include "display/NightDay.h"
#include "display/PrintfText.h"
#include "display/SafeNumbers.h"
#include "display/TextRoom.h"
#include "display/XCorrWin.h"
#include "model/ChannelGroup.h"
#include "model/SettingsBlocks.h"
#include "platform/gdi/DrawContext.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>
#include <vector>

namespace {

constexpr plat::ColourRef kGrey = plat::rgb(128, 128, 128);
constexpr plat::PenStyle kChannelPens[2] = {{plat::rgb(0, 0, 255), 1, plat::PenSolid},
                                            {plat::rgb(255, 0, 0), 1, plat::PenSolid}};
constexpr plat::PenStyle kDifferencePen{plat::rgb(0, 255, 0), 1, plat::PenSolid};
constexpr plat::PenStyle kGreyPen{kGrey, 1, plat::PenSolid};
constexpr plat::BrushStyle kSegmentBrush{kGrey, plat::BrushSolid};

// Tick spacing units of the display settings.
constexpr int kTicksMs = 1;
constexpr int kTicksSamples = 2;

ClickPlot::XCorrOpener& Opener()
{
    static ClickPlot::XCorrOpener opener = [](const XCorrRequest& request, ClickPlot& pane) {
        XCorrWin::Open(request, pane);
    };
    return opener;
}

} // namespace

// Heights outside the pane still give a band: a negative y gives 0, one past the foot the last.
// With height 300 and 3 panes, y 99 is on band 0, 100 on band 1 and 200 on band 2.
int WaveBand(int y, int height, int panes)
{
    if (panes <= 1)
        return 0;
    if (y < height / panes)
        return 0;
    if (y < 2 * height / panes)
        return 1;
    return panes - 1;
}

XCorrRequest OrderedSegments(const ShownClickRecord& click, std::array<std::int32_t, 2> bands,
                             std::array<std::int32_t, 2> starts, std::array<std::int32_t, 2> ends, int frames,
                             int delay)
{
    const int shift = std::abs(delay);
    for (int k = 0; k < 2; ++k) {
        // The last index a segment may touch: with 1000 frames and a delay of -20 it is 979 on the
        // difference trace and 999 on a channel. Raising it to at least 0 keeps the clamp's bounds
        // in order when the delay is as long as the click.
        const std::int32_t last = bands[k] == 2 ? frames - 1 - shift : frames - 1;
        for (std::int32_t* end : {&starts[k], &ends[k]})
            *end = std::clamp<std::int32_t>(*end, 0, std::max(last, 0));
    }
    // Starts alone decide on one band, even for a segment dragged leftwards whose end lies before
    // its start. On two channels the bands 1, 0 become 0, 1.
    const bool swap = bands[0] == bands[1] ? starts[0] < starts[1] : bands[0] == 1;
    if (swap) {
        std::swap(bands[0], bands[1]);
        std::swap(starts[0], starts[1]);
        std::swap(ends[0], ends[1]);
    }
    return {click, bands, starts, ends};
}

// The pane is created with an empty rectangle inside the owner's client area, which must therefore
// exist already; EvFitToParent gives it its size.
ClickPlot::ClickPlot(TClickWave& owner) : plat::PaintWindow(owner.Client().handle(), plat::Rect{}), owner_(owner)
{
    SetUpPlotPane(*this, [this] { EvFitToParent(); });
}

ClickPlot::~ClickPlot()
{
    // The cross-correlation window goes without telling this pane.
    if (g_XCorrWindow)
        g_XCorrWindow->ForgetPane();
    // CloseXCorr empties g_XCorrWindow, so ForgetPane has to be called before it.
    CloseXCorr();
}

ClickPlot::XCorrOpener ClickPlot::SetXCorrOpener(XCorrOpener opener)
{
    return std::exchange(Opener(), std::move(opener));
}

void ClickPlot::EvFitToParent()
{
    const WavePlotArea& a = owner_.PlotArea();
    setGeometry(a.left, a.top, std::max(a.right - a.left, 0), std::max(a.bottom - a.top, 0));
    invalidate();
    repaintNow();
}

void ClickPlot::ClearSegments(PaintWhen when)
{
    segments_ = 0;
    PaintAgain(*this, when);
}

void ClickPlot::CloseXCorr()
{
    // The global is emptied before the window is destroyed, so code that runs during Destroy
    // already finds none open.
    if (XCorrWin* window = std::exchange(g_XCorrWindow, nullptr))
        window->Destroy();
}

void ClickPlot::XCorrClosed()
{
    segments_ = 0;
    // A waveform window maximized since the opening is put back; one that was maximized before
    // stays so.
    if (owner_.isMaximized() && !maximizedAtOpen_) {
        owner_.restore();
        return;
    }
    invalidate();
    repaintNow();
}

void ClickPlot::OpenXCorr()
{
    const XCorrRequest request =
        OrderedSegments(owner_.Record(), bands_, starts_, ends_, owner_.FrameCount(), TraceDelay());
    CloseXCorr();
    // Read after the old window has closed, which can restore the owner through XCorrClosed, and
    // before the opener runs, so that a change made while opening is noticed later.
    maximizedAtOpen_ = owner_.isMaximized();
    Opener()(request, *this);
}

std::int32_t ClickPlot::TraceDelay() const
{
    const DifferenceTrace* trace = owner_.Difference();
    return trace ? trace->delay : 0;
}

int ClickPlot::Band(int y) const { return WaveBand(y, clientHeight(), panes_); }

std::int32_t ClickPlot::SampleAt(int x, int band) const
{
    const float xScale = owner_.XScale();
    std::int32_t sample = SaturateInt(x / static_cast<double>(xScale) + 0.5);
    // The difference trace is drawn half the delay to the right, so that half comes off again:
    // with a delay of -20, a pointer over sample 60 is on trace value 50. Only the lower limit is
    // kept here; OrderedSegments applies the upper one.
    if (band == 2)
        sample -= std::abs(TraceDelay() / 2);
    return std::max(sample, 0);
}

plat::Rect ClickPlot::SegmentArea(int k) const
{
    const int w = clientWidth();
    const int h = clientHeight();
    const int p = std::max(panes_, 1);
    const double xScale = owner_.XScale();
    const int shift = bands_[k] == 2 ? halfDelay_ : 0;
    int left = SaturateInt(starts_[k] * xScale + 0.5) + shift;
    int right = SaturateInt(ends_[k] * xScale + 0.5) + shift;
    if (left > right)
        std::swap(left, right);
    left = std::clamp(left, 0, w);
    right = std::clamp(right, 0, w);
    if (bands_[k] == 2)
        return {left, 2 * h / p, right, 3 * h / p};
    // The middle of a channel's band: with h 400 and two panes, 100 for band 0 and 300 for band 1.
    // The rectangle reaches as far as the owner's peak at the present scale.
    const int centre = (bands_[k] == 0 ? h : 3 * h) / (2 * p);
    const double reach = owner_.Peak() * static_cast<double>(owner_.YScale());
    return {left, SaturateInt(centre - reach), right, SaturateInt(centre + reach + 1)};
}

void ClickPlot::paint(plat::DrawContext& dc, const plat::Rect&)
{
    if (owner_.isMinimized())
        return;
    dc.setTextColour(NightDayHighlight());
    plat::SelectedPen solid(dc, NightDaySolidPen());
    dc.setBackgroundMode(plat::BackgroundMode::Transparent);
    const plat::TextMetrics metrics = dc.textMetrics();
    const int w = clientWidth();
    const int h = clientHeight();
    if (!owner_.HasFrames()) {
        dc.setTextAlign({plat::TextHAlign::Centre, plat::TextVAlign::Top});
        TextRoom(clientRect()).Text(dc, w / 2, (h - metrics.height) / 2, "No waveform data");
        return;
    }
    // The scales of the shown click at this pane's size now, whichever of
    // the window's parts was painted first.
    owner_.CalcScale();
    panes_ = std::max(owner_.Panes(), 1);
    if (panes_ == 2) {
        dc.moveTo(0, h / 2);
        dc.lineTo(w, h / 2);
    } else if (panes_ == 3) {
        for (int y : {h / 3, 2 * h / 3}) {
            dc.moveTo(0, y);
            dc.lineTo(w, y);
        }
    }
    const WaveView view = CurrentWaveView();
    // EnsureDifference may have to calculate the trace and then the scales again, so the pane
    // count is read once more after it.
    delay_ = view == WaveView::Normal ? 0 : owner_.EnsureDifference().delay;
    panes_ = std::max(owner_.Panes(), 1);
    const double xScale = owner_.XScale();
    // Half the delay in pixels: a delay of -20 at 1.5 pixels a sample gives 15.
    halfDelay_ = view == WaveView::Normal ? 0 : std::abs(SaturateInt(delay_ * xScale)) / 2;

    if (buttonDown_ && g_DisplayParams.waveMeasurement == 1 && lineStarted_) {
        dc.moveTo(lineStart_);
        dc.lineTo(current_);
    }
    // Filled rectangles go down before the traces, which would otherwise be hidden under them.
    if (g_DisplayParams.waveMeasurement == 0)
        DrawSegments(dc, w, h);
    TextRoom room(clientRect());
    if (view != WaveView::PhaseDelayed)
        DrawTraces(dc, h, room);
    if (view != WaveView::Normal)
        DrawDifference(dc, h, room);
    DrawTicks(dc, w, h);
    DrawTexts(dc, w, h, room);
}

void ClickPlot::DrawTexts(plat::DrawContext& dc, int w, int h, TextRoom& room)
{
    // The channel labels at the top left of their bands.
    if (CurrentWaveView() != WaveView::PhaseDelayed) {
        const ClickHeader& header = owner_.Header();
        dc.setTextAlign({plat::TextHAlign::Left, plat::TextVAlign::Top});
        for (int c = 0; c < 2; ++c) {
            const int channel = NthChannelInMask(header.Channels, c);
            const bool triggered = channel >= 0 && ((header.Triggers >> channel) & 1) != 0;
            room.Text(dc, 0, c * h / panes_, PrintfText(triggered ? "ch%d (T)" : "ch%d", channel));
        }
    }
    // The click's length by the first band's foot, right-aligned.
    const plat::TextMetrics metrics = dc.textMetrics();
    dc.setTextAlign({plat::TextHAlign::Right, plat::TextVAlign::Top});
    const int n = owner_.FrameCount();
    const double rate = g_InputWaveFormat.samplesPerSec;
    const int x = w - metrics.aveCharWidth;
    room.Text(dc, x, h / panes_ - metrics.height - 2, PrintfText("%d bins", n));
    // 480 frames at 48000 samples a second read as 10.0 ms; a rate of 0 reads as 0.0.
    room.Text(dc, x, h / panes_ + 2, PrintfText("%4.1f ms", rate > 0.0 ? n / rate * 1000.0 : 0.0));
}

void ClickPlot::DrawSegments(plat::DrawContext& dc, int w, int h)
{
    (void)w;
    (void)h;
    plat::SelectedPen pen(dc, kGreyPen);
    plat::SelectedBrush brush(dc, kSegmentBrush);
    for (int k = 0; k < std::min(segments_, 2); ++k) {
        areas_[k] = SegmentArea(k);
        dc.rectangle(areas_[k]);
        // SegmentMove repaints this area together with the new one, so it has to be what is on the
        // screen.
        lastArea_ = areas_[k];
    }
}

void ClickPlot::DrawTraces(plat::DrawContext& dc, int h, TextRoom& room)
{
    const std::span<const std::int16_t> frames = owner_.Frames();
    const std::span<const std::int16_t> envelope = owner_.Envelope();
    const double xScale = owner_.XScale();
    const double yScale = owner_.YScale();
    const int n = owner_.FrameCount();
    std::vector<plat::Point> points(static_cast<std::size_t>(n));
    const auto trace = [&](std::span<const std::int16_t> values, int c, int centre) {
        // Values lie interleaved, so frame i of channel c is at 2 * i + c, and a positive value
        // goes up, against the y axis. The envelope has the same layout and length.
        for (std::size_t i = 0; i < points.size(); ++i)
            points[i] = {SaturateInt(static_cast<double>(i) * xScale), centre - SaturateInt(values[2 * i + c] * yScale)};
        dc.polyline(points);
        room.KeepFree(points);
    };
    for (int c = 0; c < 2; ++c) {
        const int centre = (2 * c + 1) * h / (2 * panes_);
        {
            plat::SelectedPen pen(dc, kChannelPens[c]);
            trace(frames, c, centre);
        }
        if (!envelope.empty()) {
            plat::SelectedPen pen(dc, kGreyPen);
            trace(envelope, c, centre);
        }
    }
}

void ClickPlot::DrawDifference(plat::DrawContext& dc, int h, TextRoom& room)
{
    const DifferenceTrace& trace = owner_.EnsureDifference();
    if (trace.values.empty())
        return;
    const double xScale = owner_.XScale();
    const double yScale = owner_.YScale();
    const int shift = std::abs(trace.delay);
    const int centre = panes_ == 1 ? h / 2 : 5 * h / (2 * panes_);
    std::vector<plat::Point> points(trace.values.size());
    // The trace is shorter than the click by the delay, and starting half of it in centres it:
    // 1000 frames and a delay of 20 leave 980 values, drawn from sample 10 to 989.
    points[0] = {SaturateInt(shift * 0.5 * xScale), centre - SaturateInt(trace.values[0] * yScale)};
    for (std::size_t i = 1; i < trace.values.size(); ++i)
        points[i] = {SaturateInt((shift / 2 + static_cast<double>(i)) * xScale),
                     centre - SaturateInt(trace.values[i] * yScale)};
    plat::SelectedPen pen(dc, kDifferencePen);
    dc.polyline(points);
    room.KeepFree(points);
}

void ClickPlot::DrawTicks(plat::DrawContext& dc, int w, int h)
{
    const int unit = g_DisplayParams.waveTickUnit;
    const int spacing = g_DisplayParams.waveTickSpacing;
    if (spacing == 0 || (unit != kTicksMs && unit != kTicksSamples))
        return;
    const double xScale = owner_.XScale();
    const double step = unit == kTicksMs ? spacing * xScale * g_InputWaveFormat.samplesPerSec * 0.001
                                         : spacing * xScale;
    // A step under a pixel would only paint the pane black.
    if (!(step >= 1.0))
        return;
    plat::SelectedPen pen(dc, plat::PenStyle{});
    // x stays fractional between ticks so that rounding does not add up. The test above also keeps
    // out steps of zero or less, with which this loop would not end.
    for (double x = -1.0; x < w; x += step) {
        const int X = static_cast<int>(x);
        for (auto [from, to] : {std::pair{h / 2 - 5, h / 2 + 5}, std::pair{0, 5}, std::pair{h, h - 5}}) {
            dc.moveTo(X, from);
            dc.lineTo(X, to);
        }
    }
}

void ClickPlot::RepaintArea(const plat::Rect& area)
{
    const plat::Rect n = area.normalised();
    invalidate({n.left - 2, n.top - 2, n.right + 2, n.bottom + 2});
    repaintNow();
}
