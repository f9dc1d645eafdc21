/*
 * Shows how the second-level tests judge clicks: a histogram of one test's measure with its
 * threshold, a rate gauge and a pass-percentage gauge. While the window exists, the feed object it
 * installs adds the measures to three histograms. UpdateRate closes a counting interval: it sets
 * the gauges, copies the shown histogram for display, then halves all three. A threshold changed
 * in the window travels through the value field's text, which ApplyThreshold reads, stores in the
 * settings and saves to the defaults. The number in shown_ selects the histogram, the threshold
 * and its format.
 */
#include "acquisition/windows/T2Display.h"

#include "acquisition/windows/TriggerWindowColours.h"
#include "acquisition/windows/TriggerWindowCommands.h"
#include "model/NightDayScheme.h"
#include "model/ApplicationMode.h"
#include "model/CommandIds.h"
#include "model/DefaultsFile.h"
#include "model/Histo.h"
#include "model/SecondLevelFeeds.h"
#include "model/SettingsBlocks.h"
#include "model/SettingsLock.h"
#include "platform/core/Clock.h"
#include "platform/core/Seams.h"
#include "platform/gdi/ImageSurface.h"
#include "platform/ui/MdiClient.h"
#include "platform/ui/PopupMenu.h"

#include <algorithm>
#include <cmath>
#include <mutex>

T2Display* g_SecondLevelWindow = nullptr;

namespace {

constexpr std::uint32_t TriggerParamsMask = 0x2;
constexpr std::uint32_t SecondLevelParamsMask = 0x80000;
constexpr int WindowWidth = 356;
constexpr int WindowHeight = 250;
constexpr int GaugeWidth = 26;
constexpr plat::ColourRef GaugeBar = plat::rgb(0, 0, 128);

// The three histograms: ends in single precision as the tests' measures are.
struct HistoShape {
    float low, high;
    int bins;
    bool log;
};
// Bearing bins are 5 degrees wide (180 / 36); the three decades of the narrow-band range share 30
// bins, ten a decade on average.
constexpr HistoShape EnergyShape{0.01f, 100000.0f, 25, true};
constexpr HistoShape BearingShape{0.0f, 180.0f, 36, false};
constexpr HistoShape NarrowBandShape{0.1f, 100.0f, 30, true};

std::unique_ptr<Histo> MakeHisto(const HistoShape& s) { return std::make_unique<Histo>(s.low, s.high, s.bins, s.log); }

// Reads the settings without the lock, which is right only on the GUI thread, the one thread that
// writes them. An unknown number counts as a test that is off.
bool TestOn(int which)
{
    switch (which) {
    case T2Display::ShownEnergy: return g_TriggerParams.energyTestOn != 0;
    case T2Display::ShownBearing: return g_TriggerParams.vetoRemovesClick != 0;
    case T2Display::ShownNarrowBand: return g_SecondLevelParams.active != 0;
    default: return false;
    }
}

// Both tables are indexed by the shown number less one, so their order must match energy, bearing,
// narrow band and the command numbers from CmShowEnergy.
const char* const Captions[] = {"Second Level Trigger (Energy)", "Second Level Trigger (Bearing)",
                                "Second Level Trigger (Narrow Band Rejections)"};
const char* const MenuTexts[] = {"&Energy", "&Bearing", "&Narrow Band Rejection"};

// The tests' measures go to the window while it exists.
class WindowFeeds : public SecondLevelFeeds {
public:
    // Holds a plain reference, so the feeds must be taken out before the window is gone;
    // ~T2Display does that.
    explicit WindowFeeds(T2Display& window) : window_(window) {}
    void AddEnergy(float energy) override { window_.AddEnergy(energy); }
    void AddBearing(float degrees) override { window_.AddBearing(degrees); }
    void AddNarrowBand(float percent) override { window_.AddNarrowBand(percent); }

private:
    T2Display& window_;
};

plat::TextMetrics SystemFontMetrics()
{
    plat::ImageSurface surface(1, 1);
    return surface.context().textMetrics();
}

} // namespace

T2Display::T2Display(plat::MdiClient& client, const std::string& title)
    : TSonadexMDIChild(client, title, std::make_unique<TriggerWindowView>()),
      rate_(0, 100, 0, GaugeBar, "%d"), pass_(0, 100, 0, GaugeBar, "%d"),
      thresholdCaption_(TriggerWindowField::Kind::Caption, "Threshold"),
      thresholdValue_(TriggerWindowField::Kind::RightValue, {}), graph_(*this), energy_(MakeHisto(EnergyShape)),
      narrowBand_(MakeHisto(NarrowBandShape)), bearing_(MakeHisto(BearingShape))
{
    auto& view = static_cast<TriggerWindowView&>(clientWindow());
    view.setBackground(TriggerWindowBackground);
    setGeometry(5, this->client().height() - WindowHeight - 5, WindowWidth, WindowHeight);

    const plat::TextMetrics metrics = SystemFontMetrics();
    charWidth_ = std::max(metrics.aveCharWidth, 1);
    lineHeight_ = metrics.height + 3;
    lastUpdate_ = plat::tickCount();

    rate_.SetBackground(plat::colours::White);
    pass_.SetBackground(TriggerWindowBackground);
    const int captionWidth = (static_cast<int>(thresholdCaption_.Text().size()) + 1) * charWidth_;
    thresholdCaption_.SetRect({25, 5, 25 + captionWidth, 5 + lineHeight_});
    const int valueLeft = 25 + captionWidth + 5;
    thresholdValue_.SetRect({valueLeft, 5, valueLeft + 9 * charWidth_, 5 + lineHeight_});
    thresholdValue_.SetText(FormatNumber("%3.3g", double{g_TriggerParams.minClickEnergy}));

    // With every test off this still leaves narrow band, and SelectHistogram below then returns
    // without changing the title or the copy.
    if (!TestOn(ShownEnergy))
        shown_ = TestOn(ShownBearing) ? ShownBearing : ShownNarrowBand;

    for (int i = 0; i < 3; ++i)
        onCommand(CmShowEnergy + static_cast<unsigned>(i), [this, i] { SelectHistogram(i + 1); });
    onMessage(AppMsgNightDay, [this](plat::WParam, plat::LParam) {
        View().invalidate();
        return plat::LResult{0};
    });
    // The replaced feeds are kept so the destructor can put them back. The histograms must exist
    // by now, as measures may arrive from here on.
    previousFeeds_ = installSecondLevelFeeds(std::make_shared<WindowFeeds>(*this));
    view.SetOwner(this);
    // Layout sets the frame rectangle that SelectHistogram's refresh invalidates, so it runs
    // first.
    Layout();
    SelectHistogram(shown_);
}

T2Display::~T2Display()
{
    // Detach the view first, so that it no longer calls the paint and mouse methods of a window
    // being destroyed.
    static_cast<TriggerWindowView&>(clientWindow()).SetOwner(nullptr);
    installSecondLevelFeeds(std::move(previousFeeds_));
    if (g_SecondLevelWindow == this)
        g_SecondLevelWindow = nullptr;
}

plat::PaintWindow& T2Display::View() const { return static_cast<plat::PaintWindow&>(clientWindow()); }

Histo& T2Display::HistogramOf(int which)
{
    return which == ShownBearing ? *bearing_ : which == ShownNarrowBand ? *narrowBand_ : *energy_;
}

const Histo& T2Display::Histogram(int which) const
{
    return which == ShownBearing ? *bearing_ : which == ShownNarrowBand ? *narrowBand_ : *energy_;
}

void T2Display::AddEnergy(float energy) { energy_->Add(energy); }

void T2Display::AddBearing(float degrees) { bearing_->Add(degrees); }

void T2Display::AddNarrowBand(float percent) { narrowBand_->Add(percent); }

void T2Display::CountPassed(bool passed)
{
    if (passed)
        ++passed_;
}

// Ends one counting interval. The elapsed time and passed_ belong together, so both restart here
// once the rates are taken.
void T2Display::UpdateRate(std::int32_t triggerRate)
{
    const std::uint32_t now = plat::tickCount();
    const PassRates rates = ComputePassRates(passed_, now - lastUpdate_, triggerRate);
    if (rate_.SetValue(rates.rate))
        View().invalidate(rate_.Rect());
    if (pass_.SetValue(rates.percent))
        View().invalidate(pass_.Rect());
    lastUpdate_ = now;
    passed_ = 0;
    // Copied before the halving, so the graph shows the full counts. Halving makes old clicks
    // fade: a bin that gets nothing new shows 8, then 4, 2 and 1 at the following updates.
    CopyHistogram();
    graph_.Redraw();
    energy_->Scale(0.5f);
    bearing_->Scale(0.5f);
    narrowBand_->Scale(0.5f);
}

void T2Display::Refresh()
{
    ShowThresholdText();
    graph_.Redraw();
    View().invalidate();
}

bool T2Display::AnyTestOn()
{
    return TestOn(ShownEnergy) || TestOn(ShownBearing) || TestOn(ShownNarrowBand);
}

// Closing is refused only while raw data is analysed with at least one test on.
bool T2Display::canClose() { return plat::applicationMode() != ModeAnalysingRawData || !AnyTestOn(); }

void T2Display::SelectHistogram(int choice)
{
    if (choice == 0) {
        const int first = TestOn(ShownEnergy) ? ShownEnergy : TestOn(ShownBearing) ? ShownBearing : ShownNarrowBand;
        SelectHistogram(first);
        return;
    }
    if (!TestOn(choice))
        return;
    setTitle(Captions[choice - 1]);
    shown_ = choice;
    CopyHistogram();
    Refresh();
}

void T2Display::CopyHistogram()
{
    const Histo& h = Histogram(shown_);
    shownLow_ = h.GetLow();
    shownHigh_ = h.GetHigh();
    shownLog_ = h.IsLog();
    // A peak of at least 1 keeps an empty histogram from giving a peak of zero.
    shownPeak_ = std::max(h.GetMaxCount(), 1.0f);
    shownBins_ = h.GetNBins();
    // Takes two entries beyond the bin count, so the array behind GetBins must be that long: 27
    // for the 25 energy bins.
    binsCopy_.assign(h.GetBins(), h.GetBins() + shownBins_ + 2);
}

float T2Display::Threshold() const
{
    switch (shown_) {
    case ShownEnergy: return g_TriggerParams.minClickEnergy;
    case ShownBearing: return static_cast<float>(g_TriggerParams.vetoAngle);
    case ShownNarrowBand: return g_SecondLevelParams.thresholdPercent;
    default: return 0.0f;
    }
}

void T2Display::ShowThresholdText()
{
    switch (shown_) {
    case ShownEnergy: thresholdValue_.SetText(FormatNumber("%3.3g", double{g_TriggerParams.minClickEnergy})); break;
    case ShownBearing: thresholdValue_.SetText(FormatNumber("%d ", int{g_TriggerParams.vetoAngle})); break;
    case ShownNarrowBand:
        thresholdValue_.SetText(FormatNumber("%.2g ", double{g_SecondLevelParams.thresholdPercent}));
        break;
    default: break;
    }
    View().invalidate(thresholdValue_.Rect());
    View().invalidate(graphFrame_);
    View().repaintNow();
}

void T2Display::ApplyThreshold()
{
    // The text is the source, so the stored threshold has the rounding of the display: a
    // percentage of 12.34 shown as "12 " would be stored as 12.
    double value = LeadingNumber(thresholdValue_.Text().substr(0, 18));
    switch (shown_) {
    case ShownEnergy: {
        // At or below the histogram's low end, 0.01 for energy, the threshold is raised to it and
        // the field rewritten to match.
        if (value <= shownLow_) {
            value = shownLow_;
            thresholdValue_.SetText(FormatNumber("%3.3g", value));
        }
        {
            // Held only for the assignment; the saving and any message box come after it, so the
            // detection thread does not wait for them.
            std::lock_guard<std::mutex> guard(SettingsLock());
            g_TriggerParams.minClickEnergy = static_cast<float>(value);
        }
        plat::messageBoxes(0, SaveDefaultSettingsOrTell(TriggerParamsMask));
        break;
    }
    case ShownBearing: {
        // Cut to whole degrees, then clamped: 45.9 becomes 45 and 200 becomes 180.
        const int angle = static_cast<int>(std::clamp(std::trunc(value), 0.0, 180.0));
        thresholdValue_.SetText(FormatNumber("%d ", angle));
        {
            std::lock_guard<std::mutex> guard(SettingsLock());
            g_TriggerParams.vetoAngle = angle;
        }
        plat::messageBoxes(0, SaveDefaultSettingsOrTell(TriggerParamsMask));
        break;
    }
    case ShownNarrowBand:
        g_SecondLevelParams.thresholdPercent = static_cast<float>(value);
        plat::messageBoxes(0, SaveDefaultSettingsOrTell(SecondLevelParamsMask));
        break;
    default: break;
    }
    View().invalidate(thresholdValue_.Rect());
    // Posted last, so that whoever reacts finds the new value stored.
    PostThresholdsChanged();
}

std::vector<T2Display::MenuItem> T2Display::HistogramMenu() const
{
    std::vector<MenuItem> items;
    // Tests that are off stay in the list but greyed; item i carries the command the constructor
    // bound to SelectHistogram(i + 1).
    for (int i = 0; i < 3; ++i)
        items.push_back({CmShowEnergy + static_cast<unsigned>(i), MenuTexts[i], shown_ == i + 1, !TestOn(i + 1)});
    return items;
}

void T2Display::Layout()
{
    const plat::PaintWindow& view = View();
    const int w = view.clientWidth();
    const int h = view.clientHeight();
    // The 82 pixels on the right hold three gaps of 10 and two gauges of 26: at a client width of
    // 340 the frame ends at 258 and the gauges span 268 to 294 and 304 to 330. The lower limits
    // keep the frame at least one pixel wide and high in a tiny window.
    graphFrame_ = {25, lineHeight_ + 10, std::max(w - 82, 26), std::max(h - 2 * lineHeight_, lineHeight_ + 11)};
    graphRect_ = {graphFrame_.left + SunkenEdge, graphFrame_.top + SunkenEdge, graphFrame_.right - SunkenEdge,
                  graphFrame_.bottom - SunkenEdge};
    const int rateLeft = graphFrame_.right + 10;
    rate_.SetRect({rateLeft, graphFrame_.top, rateLeft + GaugeWidth, graphFrame_.bottom});
    rateCaptionX_ = rateLeft + GaugeWidth / 2;
    const int passLeft = rateLeft + GaugeWidth + 10;
    pass_.SetRect({passLeft, graphFrame_.top, passLeft + GaugeWidth, graphFrame_.bottom});
    passCaptionX_ = passLeft + GaugeWidth / 2;
    View().invalidate();
}

void T2Display::WriteThresholdValue(const std::string& text)
{
    thresholdValue_.SetText(text);
    View().invalidate(thresholdValue_.Rect());
}

void T2Display::RepaintGraphStrip(int x0, int x1)
{
    // One pixel is added on either side of the two columns, which may come in either order: 50 and
    // 40 with the graph's left at 30 give 69 to 82, the right edge not included.
    const plat::Rect strip{graphRect_.left + std::min(x0, x1) - 1, graphRect_.top, graphRect_.left + std::max(x0, x1) + 2,
                           graphRect_.bottom};
    View().invalidate(strip.intersected(graphRect_));
    View().repaintNow();
}

void T2Display::RedrawGraph()
{
    View().invalidate(graphFrame_);
    View().repaintNow();
}

void T2Display::Paint(plat::DrawContext& dc)
{
    if (isMinimized())
        return;
    thresholdCaption_.Paint(dc, TriggerWindowBackground);
    thresholdValue_.Paint(dc, TriggerWindowBackground);
    rate_.Paint(dc);
    pass_.Paint(dc);
    DrawSunkenEdge(dc, graphFrame_, CurrentGraphColours().background);
    {
        // The pane lives only in this block: the graph draws from 0, 0 inside it, and PaintAxis
        // needs the window's own coordinates again.
        const plat::DrawArea pane(dc, graphRect_);
        graph_.Paint(dc, graphRect_.width(), graphRect_.height());
    }
    PaintAxis(dc);
}

void T2Display::PaintAxis(plat::DrawContext& dc)
{
    const plat::BackgroundMode previousMode = dc.setBackgroundMode(plat::BackgroundMode::Transparent);
    const plat::TextAlign previousAlign = dc.setTextAlign({plat::TextHAlign::Centre, plat::TextVAlign::Top});
    const plat::PenStyle previousPen = dc.selectPen({plat::colours::Black, 1, plat::PenSolid});
    const plat::ColourRef previousColour = dc.setTextColour(plat::colours::Black);
    const plat::SelectedFont font(dc, TriggerAxisFont);
    dc.textOut(rateCaptionX_, 12, "Rate");
    dc.textOut(passCaptionX_, 12, "% Pass");
    const int below = graphFrame_.bottom;
    for (const AxisTick& tick : SecondLevelAxis(Scale(), graphFrame_.left, graphFrame_.right)) {
        dc.moveTo(tick.x, below);
        dc.lineTo(tick.x, below + 5);
        dc.textOut(tick.x, below + 6, tick.label);
    }
    if (shownLog_) {
        dc.setTextAlign({plat::TextHAlign::Left, plat::TextVAlign::Top});
        dc.textOut(3, below + 13, "10^");
    }
    dc.setTextColour(previousColour);
    dc.selectPen(previousPen);
    dc.setTextAlign(previousAlign);
    dc.setBackgroundMode(previousMode);
}

// The graph works in its own coordinates, so the view's point is shifted by the graph's corner
// here and in the next two handlers.
void T2Display::MouseDown(plat::Point p) { graph_.ButtonDown({p.x - graphRect_.left, p.y - graphRect_.top}); }

void T2Display::MouseMove(plat::Point p) { graph_.MouseMove({p.x - graphRect_.left, p.y - graphRect_.top}); }

void T2Display::MouseUp(plat::Point p) { graph_.ButtonUp({p.x - graphRect_.left, p.y - graphRect_.top}); }

void T2Display::DoubleClick() { OpenDetectionSettingsSheet(true); }

// The histogram menu at the pressed point; the chosen item comes back to
// this window as its command.
void T2Display::RightClick(plat::Point p)
{
    plat::PopupMenu menu;
    for (const MenuItem& item : HistogramMenu())
        menu.append(item.command, item.text, item.checked, item.greyed);
    menu.trackAndPost(View().handle(), p, handle());
}

void T2Display::Sized() { Layout(); }
