/*
 * Runs the child window that displays detection as it goes on: a histogram graph, two peak level
 * gauges, a rate gauge and a row of threshold values. Status messages enter through EvStatus,
 * whose setters change members and invalidate areas; Paint later draws from those members. In the
 * other direction mouse events go to graph_ in graph coordinates, WriteDragValue puts a dragged
 * value into its text field, and ApplyThresholds reads the fields back and stores them.
 * LayoutGauges supplies the rectangles that painting and mouse handling rely on, so it runs at
 * construction and on each resize.
 */
#include "acquisition/windows/RealTimeAnal.h"

#include "acquisition/DetectionCommand.h"
#include "acquisition/DetectionMessages.h"
#include "acquisition/windows/T2Display.h"
#include "acquisition/TriggerHistograms.h"
#include "acquisition/windows/TriggerWindowColours.h"
#include "acquisition/windows/TriggerWindowCommands.h"
#include "acquisition/windows/TriggerWindowView.h"
#include "model/NightDayScheme.h"
#include "model/ApplicationMode.h"
#include "model/DefaultsFile.h"
#include "model/Histo.h"
#include "model/SettingsBlocks.h"
#include "model/SettingsLock.h"
#include "platform/core/Seams.h"
#include "platform/gdi/ImageSurface.h"
#include "platform/ui/MdiClient.h"
#include "platform/ui/PaintWindow.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <mutex>
#include <span>

RealTimeAnal* g_TriggerWindow = nullptr;

namespace {

constexpr std::uint32_t TriggerParamsMask = 0x2;
constexpr int WindowHeight = 300;
constexpr int RightMargin = 418 + 25;
constexpr int BottomMargin = 300 + 5;
constexpr plat::ColourRef LevelStart = plat::rgb(0, 128, 0);
constexpr plat::ColourRef RateColour = plat::rgb(0, 0, 128);

// Measures text on a one-pixel image surface, so the metrics are available in the constructor
// before anything has been painted.
plat::TextMetrics SystemFontMetrics()
{
    plat::ImageSurface surface(1, 1);
    return surface.context().textMetrics();
}

bool PowerScale() { return (g_ThresholdParams.flags & 4) != 0; }

template <class Field>
Field FieldValue(const std::string& text)
{
    // The fraction is dropped towards zero, then the value is clamped, because converting an
    // out-of-range double to an integer is undefined. For int16_t 12.9 gives 12 and 70000 gives
    // 32767; for uint16_t -3 gives 0.
    const double v = std::trunc(LeadingNumber(text));
    return static_cast<Field>(std::clamp<double>(v, std::numeric_limits<Field>::min(), std::numeric_limits<Field>::max()));
}

} // namespace

RealTimeAnal::RealTimeAnal(plat::MdiClient& client, const std::string& title)
    : TSonadexMDIChild(client, title, std::make_unique<TriggerWindowView>()),
      thresholdsLabel_(TriggerWindowField::Kind::Caption, "Thresholds"),
      offField_(TriggerWindowField::Kind::Value, {}), onField_(TriggerWindowField::Kind::Value, {}),
      levels_{LevelGauge(-60, 0, -60, LevelStart), LevelGauge(-60, 0, -60, LevelStart)},
      rate_(0, 100, 0, RateColour), graph_(*this)
{
    auto& view = static_cast<TriggerWindowView&>(clientWindow());
    view.setBackground(TriggerWindowBackground);

    const plat::TextMetrics metrics = SystemFontMetrics();
    // At least 1, so that the fields of the value row never get zero width.
    charWidth_ = std::max(metrics.aveCharWidth, 1);
    textHeight_ = metrics.height;
    lineHeight_ = metrics.height + 3;

    // This scale serves the axis until the first histogram report brings its own.
    const TriggerHistoScale scale = TriggerHistoScaleFor(PowerScale(), g_InputDeviceParams.BitsPerSample());
    low_ = scale.low;
    high_ = scale.high;
    bins_ = scale.bins;
    log_ = scale.log;

    // The value row: "Thresholds", OFF, ON, then room for the veto's label and value.
    const int rowEnd = PlaceValueRow(std::numeric_limits<int>::max(), true);
    // The row end includes the veto even when it is off, so switching it on later needs no wider
    // window. With characters 8 wide the row ends at 45 + 37 * 8 = 341 and the window is 418 wide,
    // which leaves 25 of RightMargin to its right.
    setGeometry(this->client().width() - RightMargin, this->client().height() - BottomMargin, rowEnd + 77,
                WindowHeight);

    onMessage(AnalMsgStatus, [this](plat::WParam code, plat::LParam value) { return EvStatus(code, value); });
    // The graph colours are looked up at paint time, so a repaint is enough to follow the change.
    onMessage(AppMsgNightDay, [this](plat::WParam, plat::LParam) {
        View().invalidate();
        return plat::LResult{0};
    });
    view.SetOwner(this);
    UpdateThresholdStatics();
    LayoutGauges();
}

RealTimeAnal::~RealTimeAnal()
{
    paintBlocked_ = true;
    // The view must let go of its pointer to this object before the members are destroyed.
    static_cast<TriggerWindowView&>(clientWindow()).SetOwner(nullptr);
    // The global is cleared only if it still names this window, so another window registered there
    // is not lost.
    if (g_TriggerWindow == this)
        g_TriggerWindow = nullptr;
}

plat::PaintWindow& RealTimeAnal::View() const { return static_cast<plat::PaintWindow&>(clientWindow()); }

FirstLevelScale RealTimeAnal::Scale() const
{
    // The power range is worked out even when the power scale is off, since the scale carries both
    // ranges. A low end below 1 is raised to 1.
    const TriggerHistoScale power = TriggerHistoScaleFor(true, g_InputDeviceParams.BitsPerSample());
    return {std::max(low_, 1.0f), high_, log_, PowerScale(), power.low, power.high};
}

plat::LResult RealTimeAnal::EvStatus(plat::WParam code, plat::LParam value)
{
    // A snapshot pair is this window's once delivered, whatever the mode.
    std::unique_ptr<HistogramReport> report;
    if (code == StatusHistograms)
        report = TakeHistogramReport(value);
    // In any other mode the message is dropped, and a report already taken is freed by its
    // unique_ptr on return.
    if (plat::applicationMode() != ModeAnalysingRawData)
        return 0;
    switch (code) {
    case StatusHistograms:
        SetHistograms(std::move(report));
        break;
    case StatusClickRate:
        SetGauge(static_cast<std::int32_t>(value));
        break;
    case StatusVeto:
        vetoActive_ = value != 0;
        RepaintGraph();
        break;
    case StatusBlockMaxima: {
        // Two signed 16-bit peaks share one value, channel 0 in the low half: 0xFFFE0003 gives 3
        // for channel 0 and -2 for channel 1.
        const auto word = static_cast<std::uint32_t>(value);
        ShowLevels(static_cast<std::int16_t>(word & 0xFFFF), static_cast<std::int16_t>(word >> 16));
        break;
    }
    default:
        break;
    }
    return 0;
}

void RealTimeAnal::SetHistograms(std::unique_ptr<HistogramReport> report)
{
    // Paint leaves the graph out while this is set, so it cannot draw from histograms that do not
    // yet match the scale members.
    paintBlocked_ = true;
    // Adaptive values change every second.
    if (g_ThresholdParams.flags != 0)
        UpdateThresholdStatics();
    // The trigger method decides how many histograms are taken over: two for method 1, one for
    // method 2.
    switch (g_InputDeviceParams.triggerMethod) {
    case 1: histogramCount_ = 2; break;
    case 2: histogramCount_ = 1; break;
    default:
        plat::messageBox(handle(), "Unknown Analysis Method", "Error");
        return;
    }
    // Ownership moves from the report to the window. Without a report the entries become null and
    // the earlier histograms are freed.
    for (int i = 0; i < histogramCount_; ++i)
        histograms_[i] = report ? std::move(report->histo[i]) : nullptr;
    // Starting at 1 keeps the peak at 1 or more even when the histograms are empty or absent.
    peakCount_ = 1.0f;
    // The first histogram sets the axis for the whole graph; without one the earlier scale stays.
    if (const Histo* first = histograms_[0].get()) {
        bins_ = first->GetNBins();
        low_ = first->GetLow();
        high_ = first->GetHigh();
        log_ = first->IsLog();
    }
    for (int i = 0; i < histogramCount_; ++i)
        if (histograms_[i])
            peakCount_ = std::max(peakCount_, histograms_[i]->GetMaxCount());
    // Cleared before the repaint is requested, so that the new histograms are drawn.
    paintBlocked_ = false;
    RepaintGraph();
}

void RealTimeAnal::SetGauge(std::int32_t rate)
{
    if (rate_.SetValue(rate))
        View().invalidate(rate_.Rect());
    // The second window gets the rate even when this gauge needed no repaint.
    if (g_SecondLevelWindow)
        g_SecondLevelWindow->UpdateRate(rate);
}

void RealTimeAnal::ShowLevels(std::int16_t channel0, std::int16_t channel1)
{
    const int bits = g_InputDeviceParams.BitsPerSample();
    const std::int16_t peaks[2] = {channel0, channel1};
    for (int ch = 0; ch < 2; ++ch) {
        const float db = PeakLevelDb(peaks[ch], bits);
        // The bar takes the level cut towards zero, so -12.7 shows as -12, while the colour is
        // chosen from the uncut level. Both setters are called before the test, because putting
        // them in the condition would let || skip the colour whenever the bar moved.
        const bool moved = levels_[ch].SetValue(static_cast<int>(db));
        const bool recoloured = levels_[ch].SetBarColour(LevelColour(db));
        if (moved || recoloured)
            View().invalidate(levels_[ch].Rect());
    }
}

void RealTimeAnal::ShowThresholds() { UpdateThresholdStatics(); }

void RealTimeAnal::UpdateThresholdStatics()
{
    // One locked copy serves the whole update, so the three values belong together.
    const TriggerParams trigger = LockedCopy(g_TriggerParams);
    const RTanalGraph::Line dragged = graph_.Dragging();
    if (trigger.overloadVetoOn != 0) {
        // The fields are created only on the change from off to on; an existing one keeps its
        // text, which may be a value being dragged.
        if (!vetoField_) {
            vetoLabel_.emplace(TriggerWindowField::Kind::Caption, "Veto");
            vetoLabel_->SetRect(vetoLabelRect_);
            vetoField_.emplace(TriggerWindowField::Kind::Value, std::string());
            vetoField_->SetRect(vetoFieldRect_);
        }
        // A line being dragged keeps the value the drag shows.
        if (dragged != RTanalGraph::Line::Veto)
            vetoField_->SetText(FormatNumber("%d", int{trigger.overloadVetoLevel}));
    } else {
        vetoLabel_.reset();
        vetoField_.reset();
    }
    // Placed after the veto fields are created or removed, since their presence decides the row's
    // layout.
    PlaceValueRow(View().clientWidth(), vetoField_.has_value());
    if (dragged != RTanalGraph::Line::Off)
        offField_.SetText(FormatNumber("%d ", int{trigger.offThreshold}));
    if (dragged != RTanalGraph::Line::On)
        onField_.SetText(FormatNumber("%d ", int{trigger.onThreshold}));
    // The whole view is repainted because fields may have moved or vanished, not just changed
    // their text.
    View().invalidate();
}

void RealTimeAnal::WriteDragValue(RTanalGraph::Line line, const std::string& text)
{
    // Any line other than Off and On counts as the veto. If the veto was switched off meanwhile
    // there is no field, and the value is dropped.
    TriggerWindowField* field = line == RTanalGraph::Line::Off  ? &offField_
                                : line == RTanalGraph::Line::On ? &onField_
                                : vetoField_                    ? &*vetoField_
                                                                : nullptr;
    if (!field)
        return;
    field->SetText(text);
    View().invalidate(field->Rect());
}

void RealTimeAnal::ApplyThresholds()
{
    // The field texts carry the result of a drag, so these values are exactly what the user sees,
    // limited to the range of their settings.
    const auto on = FieldValue<std::int16_t>(onField_.Text());
    const auto off = FieldValue<std::int16_t>(offField_.Text());
    if (vetoField_) {
        const auto veto = FieldValue<std::uint16_t>(vetoField_->Text());
        // The guard ends with this block, before StoreThresholdsForReload works under the same
        // lock; a std::mutex must not be locked twice by one thread.
        std::lock_guard<std::mutex> guard(SettingsLock());
        g_TriggerParams.overloadVetoLevel = veto;
    }
    // ON and OFF go in with the detector's reload request, under the
    // settings lock, so that no report the detector made before it took
    // them puts the old values back.
    StoreThresholdsForReload(on, off);
    RepaintGraph();
    plat::messageBoxes(0, SaveDefaultSettingsOrTell(TriggerParamsMask));
    PostThresholdsChanged();
}

// The window cannot be closed by the user while raw data is being analysed.
bool RealTimeAnal::canClose() { return plat::applicationMode() != ModeAnalysingRawData; }

void RealTimeAnal::LayoutGauges()
{
    const plat::PaintWindow& view = View();
    const int w = view.clientWidth();
    const int h = view.clientHeight();
    PlaceValueRow(w, vetoField_.has_value());
    // The value row ends at lineHeight_ + 5, so the graph starts 5 below it. The max calls keep
    // the frame at least one pixel wide and high in a very small window, where the subtractions
    // would turn it inside out.
    graphFrame_ = {25, lineHeight_ + 10, std::max(w - 71, 26), std::max(h - 2 * textHeight_, lineHeight_ + 11)};
    graphRect_ = {graphFrame_.left + SunkenEdge, graphFrame_.top + SunkenEdge, graphFrame_.right - SunkenEdge,
                  graphFrame_.bottom - SunkenEdge};
    const int top = graphFrame_.top;
    const int bottom = graphFrame_.bottom;
    // The gauges fill the strip right of the graph. For w = 418 the frame ends at 347, the level
    // bars span 357 to 371 and 374 to 388, and the rate bar 392 to 408.
    const int level0 = graphFrame_.right + 10;
    levels_[0].SetRect({level0, top, level0 + 14, bottom});
    levels_[1].SetRect({level0 + 17, top, level0 + 31, bottom});
    rate_.SetRect({w - 26, top, w - 10, bottom});
    View().invalidate();
}

// Lays out the value row from the left and returns its right end. When the width is short it gives
// up, in this order, the "Thresholds" caption, the "Veto" caption, the left margin and the veto
// value; OFF and ON always stay. With characters 8 wide the full row ends at 341; at width 300 the
// limit is 295, and dropping the first caption brings the end to 248.
int RealTimeAnal::PlaceValueRow(int width, bool withVeto)
{
    struct Item {
        int chars;
        bool caption;
        bool shown;
    };
    std::array<Item, 5> items{{{11, true, true}, {7, false, true}, {7, false, true}, {5, true, withVeto},
                               {7, false, withVeto}}};
    int start = 25;
    const auto end = [&] {
        int x = start;
        for (const Item& item : items)
            x += item.shown ? item.chars * charWidth_ + 5 : 0;
        // Each shown item adds a gap of 5 after it, and the last gap does not count.
        return x - 5;
    };
    for (Item* caption : {&items[0], &items[3]})
        if (end() > width - 5)
            caption->shown = false;
    if (end() > width - 5)
        start = 5;
    if (end() > width - 5)
        items[4].shown = false;
    // Hidden items keep their value-initialized rectangle, which is passed on like the others.
    std::array<plat::Rect, 5> rects{};
    int x = start;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (!items[i].shown)
            continue;
        rects[i] = {x, 5, x + items[i].chars * charWidth_, 5 + lineHeight_};
        x += items[i].chars * charWidth_ + 5;
    }
    thresholdsLabel_.SetRect(rects[0]);
    offField_.SetRect(rects[1]);
    onField_.SetRect(rects[2]);
    // The veto rectangles are remembered even without veto fields, so that fields created later
    // have a place at once.
    vetoLabelRect_ = rects[3];
    vetoFieldRect_ = rects[4];
    if (vetoLabel_)
        vetoLabel_->SetRect(vetoLabelRect_);
    if (vetoField_)
        vetoField_->SetRect(vetoFieldRect_);
    return x - 5;
}

void RealTimeAnal::RepaintGraph() { View().invalidate(graphFrame_); }

void RealTimeAnal::RepaintGraphStrip(int x0, int x1)
{
    // The two positions are relative to the graph and may come in either order. The strip is
    // widened to take in the pixels beside them: 40 and 50 give 39 to 52 from the graph's left
    // edge. The intersection keeps it inside the graph.
    const plat::Rect strip{graphRect_.left + std::min(x0, x1) - 1, graphRect_.top, graphRect_.left + std::max(x0, x1) + 2,
                           graphRect_.bottom};
    View().invalidate(strip.intersected(graphRect_));
    // Painting at once, rather than when the message queue is idle, lets the strip keep up with
    // the caller.
    View().repaintNow();
}

void RealTimeAnal::Paint(plat::DrawContext& dc)
{
    thresholdsLabel_.Paint(dc, TriggerWindowBackground);
    offField_.Paint(dc, TriggerWindowBackground);
    onField_.Paint(dc, TriggerWindowBackground);
    if (vetoLabel_)
        vetoLabel_->Paint(dc, TriggerWindowBackground);
    if (vetoField_)
        vetoField_->Paint(dc, TriggerWindowBackground);
    for (const LevelGauge& gauge : levels_)
        gauge.Paint(dc);
    rate_.Paint(dc);
    DrawSunkenEdge(dc, graphFrame_, CurrentGraphColours().background);
    // Only the graph depends on the block; the fields, gauges and axis are still drawn while it is
    // set.
    if (!paintBlocked_ && !isMinimized()) {
        const plat::DrawArea pane(dc, graphRect_);
        graph_.Paint(dc, graphRect_.width(), graphRect_.height());
    }
    if (!isMinimized() && bins_ >= 1)
        PaintAxis(dc);
}

void RealTimeAnal::PaintAxis(plat::DrawContext& dc)
{
    // The previous drawing state is kept here and put back at the end, so the caller's context
    // comes back unchanged.
    const plat::BackgroundMode previousMode = dc.setBackgroundMode(plat::BackgroundMode::Transparent);
    const plat::TextAlign previousAlign = dc.setTextAlign({plat::TextHAlign::Left, plat::TextVAlign::Top});
    const plat::PenStyle previousPen = dc.selectPen({plat::colours::Black, 1, plat::PenSolid});
    const plat::ColourRef previousColour = dc.setTextColour(plat::colours::Black);
    const plat::SelectedFont font(dc, TriggerAxisFont);
    const int below = graphFrame_.bottom;
    const int gap = dc.textExtent(" ").width;
    // A label's box with x at its left end, its middle or its right end.
    enum Anchor { AtLeft = 0, AtMiddle = 1, AtRight = 2 };
    const auto boxed = [&dc](const std::string& text, int x, int top, Anchor anchor) {
        const plat::Size size = dc.textExtent(text);
        // The anchor counts half widths: a text 30 wide moves left by 0, 15 or 30.
        const int left = x - size.width * anchor / 2;
        return AxisLabel{text, {left, top, left + size.width, top + size.height}};
    };
    // The labels are placed first and drawn after: one that would overprint
    // another is left out (its tick stays), and the unit stands clear of
    // the numbers beside it.
    std::vector<AxisLabel> labels;
    const plat::Rect& rate = rate_.Rect();
    PlaceAxisLabel(labels, boxed("Rate", (rate.left + rate.right) / 2, below + 2, AtMiddle), gap);

    const FirstLevelScale scale = Scale();
    // Remembers where the tick numbers begin, because "Rate" may or may not have been placed
    // before them.
    const std::size_t first = labels.size();
    const std::vector<AxisTick> ticks = FirstLevelAxis(scale, graphRect_.width());
    for (const AxisTick& tick : ticks) {
        const int x = graphRect_.left + tick.x;
        dc.moveTo(x, below);
        dc.lineTo(x, below + 5);
    }
    // The numbers at the two ends of the range are placed first, each kept
    // within the graph's width; the others fill in where they fit.
    const auto placeTick = [&](std::size_t i, Anchor anchor) {
        PlaceAxisLabel(labels, boxed(ticks[i].label, graphRect_.left + ticks[i].x, below + 6, anchor), gap);
    };
    if (!ticks.empty())
        placeTick(0, AtLeft);
    if (ticks.size() > 1)
        placeTick(ticks.size() - 1, AtRight);
    // Writing i + 1 < size avoids the unsigned wrap that size - 1 would give with no ticks.
    for (std::size_t i = 1; i + 1 < ticks.size(); ++i)
        placeTick(i, AtMiddle);
    // The span points into the vector's storage, so it is taken after the last number is placed
    // and not used once the unit label has been added.
    const auto numbers = std::span(labels).subspan(first);
    if (scale.power) {
        // The unit goes right of the frame, or further right if a number reaches beyond it; for
        // the log scale below the same is done to the left.
        int left = graphFrame_.right + 3;
        for (const AxisLabel& number : numbers)
            left = std::max(left, number.box.right + gap);
        PlaceAxisLabel(labels, boxed("dB", left, below + 6, AtLeft), gap);
    } else if (scale.log) {
        int right = graphFrame_.left - 3;
        for (const AxisLabel& number : numbers)
            right = std::min(right, number.box.left - gap);
        PlaceAxisLabel(labels, boxed("2^", right, below + 6, AtRight), gap);
    }
    for (const AxisLabel& label : labels)
        dc.textOut(label.box.left, label.box.top, label.text);
    axisLabels_ = std::move(labels);
    dc.setTextColour(previousColour);
    dc.selectPen(previousPen);
    dc.setTextAlign(previousAlign);
    dc.setBackgroundMode(previousMode);
}

void RealTimeAnal::MouseDown(plat::Point p)
{
    // The graph works in its own coordinates, with the origin at the top left inside the sunken
    // edge.
    graph_.ButtonDown({p.x - graphRect_.left, p.y - graphRect_.top});
}

void RealTimeAnal::MouseMove(plat::Point p) { graph_.MouseMove({p.x - graphRect_.left, p.y - graphRect_.top}); }

void RealTimeAnal::MouseUp(plat::Point) { graph_.ButtonUp(); }

void RealTimeAnal::RightClick(plat::Point) {}

void RealTimeAnal::Sized() { LayoutGauges(); }

void RealTimeAnal::DoubleClick() { EvLButtonDblClk(); }

void RealTimeAnal::EvLButtonDblClk() { OpenDetectionSettingsSheet(false); }
