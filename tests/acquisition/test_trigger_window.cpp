// The first-level trigger window: snapshot pairs owned and freed once,
// status codes only while analysing, levels, veto fields, and the drags of
// fixed thresholds that reach the detector's settings and the defaults file.
#include "test_trigger_window_support.h"

#include "acquisition/DetectionCommand.h"
#include "acquisition/DetectionMessages.h"
#include "acquisition/windows/RealTimeAnal.h"
#include "acquisition/TriggerHistograms.h"
#include "model/DefaultsFile.h"
#include "model/Histo.h"
#include "model/SettingsBlocks.h"
#include "platform/gdi/RecordingContext.h"
#include "platform/ui/PaintWindow.h"

#include <algorithm>

namespace {

using twtest::TriggerWindowFixture;

constexpr plat::ColourRef Red = plat::rgb(255, 0, 0);
constexpr plat::ColourRef DarkBlue = plat::rgb(0, 0, 128);
constexpr plat::ColourRef DarkGreen = plat::rgb(0, 128, 0);

// A report as the detector posts it: two snapshots in mode 1, one in mode 2,
// with `count` values of `value` in each.
std::unique_ptr<HistogramReport> MakeReport(int histograms, double value, int count)
{
    auto report = std::make_unique<HistogramReport>();
    report->count = histograms;
    for (int i = 0; i < histograms; ++i) {
        report->histo[i] = MakeTriggerHisto(false, 16);
        for (int n = 0; n < count; ++n)
            report->histo[i]->Add(value);
    }
    return report;
}

class FirstLevelWindow : public TriggerWindowFixture {
protected:
    void SetUp() override
    {
        TriggerWindowFixture::SetUp();
        window_ = &Client().createChild<RealTimeAnal>("First Level Trigger");
        g_TriggerWindow = window_;
        Pump();
        window_->View().repaintNow();
    }
    void TearDown() override
    {
        if (window_)
            Client().destroyChild(*window_);
        EXPECT_EQ(g_TriggerWindow, nullptr);
        TriggerWindowFixture::TearDown();
    }

    // A point of the graph in the window's view.
    plat::Point InView(plat::Point graph) const
    {
        return {graph.x + window_->GraphRect().left, graph.y + window_->GraphRect().top};
    }
    plat::Point Centre(const plat::Rect& r) const { return InView({(r.left + r.right) / 2, (r.top + r.bottom) / 2}); }
    // Fixed ON and OFF (and veto level), painted so that the handles exist.
    void FixThresholds(std::uint16_t flags = 0)
    {
        g_ThresholdParams.flags = flags;
        window_->ShowThresholds();
        window_->View().repaintNow();
    }
    RealTimeAnal* window_ = nullptr;
};

TEST_F(FirstLevelWindow, SnapshotPairsAreTakenOverAndFreedOnce)
{
    g_InputDeviceParams.triggerMethod = 1;
    // Two reports handled back to back: the second frees the first pair.
    PostHistogramReport(window_->handle(), MakeReport(2, 100.0, 10));
    PostHistogramReport(window_->handle(), MakeReport(2, 1000.0, 30));
    Pump();
    ASSERT_EQ(window_->HistogramCount(), 2);
    ASSERT_TRUE(window_->Histogram(1));
    EXPECT_EQ(window_->PeakCount(), 30.0f);
    EXPECT_EQ(window_->Bins(), 75);

    // Not analysing: the pair is freed and the picture stays.
    mode_ = 1;
    PostHistogramReport(window_->handle(), MakeReport(1, 10.0, 99));
    plat::postMessage(window_->handle(), AnalMsgStatus, StatusBlockMaxima, BlockMaximaWord(32767, 32767));
    plat::postMessage(window_->handle(), AnalMsgStatus, StatusVeto, 30000);
    Pump();
    EXPECT_EQ(window_->PeakCount(), 30.0f);
    EXPECT_EQ(window_->LevelGaugeOf(0).Value(), -60);
    EXPECT_FALSE(window_->VetoActive());

    // A pair still queued when the window goes is freed by the queue.
    mode_ = 2;
    PostHistogramReport(window_->handle(), MakeReport(2, 100.0, 5));
    Client().destroyChild(*window_);
    window_ = nullptr;
    Pump();
}

TEST_F(FirstLevelWindow, UnknownTriggerModeKeepsTheOldSnapshots)
{
    g_InputDeviceParams.triggerMethod = 2;
    window_->SetHistograms(MakeReport(1, 100.0, 7));
    g_InputDeviceParams.triggerMethod = 5;
    window_->SetHistograms(MakeReport(1, 100.0, 50));
    EXPECT_EQ(Shown(), std::vector<std::string>{"Error|Unknown Analysis Method"});
    EXPECT_EQ(window_->PeakCount(), 7.0f);
    EXPECT_TRUE(window_->PaintBlocked());
}

TEST_F(FirstLevelWindow, LevelsRateAndVetoFollowTheirCodes)
{
    struct Case {
        std::int16_t peaks[2];
        int gauges[2];
        plat::ColourRef colours[2];
    } cases[] = {
        {{16384, 32767}, {-6, 0}, {DarkBlue, Red}},
        {{0, 1000}, {-60, -30}, {DarkGreen, DarkGreen}},
    };
    for (const Case& c : cases) {
        window_->EvStatus(StatusBlockMaxima, BlockMaximaWord(c.peaks[0], c.peaks[1]));
        for (int ch = 0; ch < 2; ++ch) {
            EXPECT_EQ(window_->LevelGaugeOf(ch).Value(), c.gauges[ch]) << c.peaks[ch];
            EXPECT_EQ(window_->LevelGaugeOf(ch).BarColour(), c.colours[ch]) << c.peaks[ch];
        }
    }
    window_->EvStatus(StatusClickRate, 42);
    EXPECT_EQ(window_->RateGauge().Value(), 42);
    window_->EvStatus(StatusVeto, 31000);
    EXPECT_TRUE(window_->VetoActive());
    plat::RecordingContext dc;
    window_->Paint(dc);
    EXPECT_NE(dc.text().find("\"Overload veto active\""), std::string::npos);
    window_->EvStatus(StatusVeto, 0);
    EXPECT_FALSE(window_->VetoActive());
}

TEST_F(FirstLevelWindow, AxisFollowsTheThresholdScale)
{
    plat::RecordingContext amplitude;
    window_->Paint(amplitude);
    EXPECT_NE(amplitude.text().find("\"2^\""), std::string::npos);
    EXPECT_NE(amplitude.text().find("\"15\""), std::string::npos);
    EXPECT_NE(amplitude.text().find("\"Rate\""), std::string::npos);

    g_ThresholdParams.flags |= 4;   // true dB levels
    plat::RecordingContext power;
    window_->Paint(power);
    for (const char* label : {"\"-20\"", "\"40\"", "\"dB\""})
        EXPECT_NE(power.text().find(label), std::string::npos) << label;
    EXPECT_EQ(power.text().find("\"2^\""), std::string::npos);
}

TEST_F(FirstLevelWindow, VetoFieldsFollowTheOverloadVeto)
{
    EXPECT_EQ(window_->OffField().Text(), "1000 ");
    EXPECT_EQ(window_->OnField().Text(), "2000 ");
    EXPECT_FALSE(window_->VetoField());
    g_TriggerParams.overloadVetoOn = 1;
    window_->ShowThresholds();
    ASSERT_TRUE(window_->VetoField());
    EXPECT_EQ(window_->VetoField()->Text(), "30000");
    // With a threshold flag set, the next snapshot pair takes the veto away.
    g_TriggerParams.overloadVetoOn = 0;
    window_->SetHistograms(MakeReport(1, 100.0, 1));
    EXPECT_FALSE(window_->VetoField());
}

// The value row fits the window it is in: where the window is too narrow
// for the whole row, the captions go ("Thresholds" first, then "Veto"),
// the row starts at the window's edge, and last the veto's value goes, so
// that no box is cut.
TEST_F(FirstLevelWindow, TheValueRowLeavesOutWhatDoesNotFitRatherThanCutABox)
{
    g_TriggerParams.overloadVetoOn = 1;
    window_->ShowThresholds();
    ASSERT_TRUE(window_->VetoField());
    const int full = window_->VetoField()->Rect().right + 5;
    const int cw = window_->VetoField()->Rect().width() / 7;
    const struct {
        int width;   // of the client area
        bool thresholds, vetoLabel, vetoValue;
    } cases[] = {
        {full + 10, true, true, true},
        {full - 10, false, true, true},
        {full - 11 * cw - 10, false, false, true},
        {full - 16 * cw - 40, false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.width);
        const int border = window_->width() - window_->View().clientWidth();
        window_->setGeometry(0, 0, c.width + border, window_->height());
        Pump();
        ASSERT_EQ(window_->View().clientWidth(), c.width);
        EXPECT_EQ(!window_->ThresholdsLabel().Rect().isEmpty(), c.thresholds);
        EXPECT_EQ(!window_->VetoLabel()->Rect().isEmpty(), c.vetoLabel);
        EXPECT_EQ(!window_->VetoField()->Rect().isEmpty(), c.vetoValue);
        for (const TriggerWindowField* field : {&window_->OffField(), &window_->OnField(), &*window_->VetoField()})
            EXPECT_LE(field->Rect().right, c.width - 5) << field->Text();
    }
}

TEST_F(FirstLevelWindow, AdaptiveThresholdsHaveNoHandles)
{
    g_ThresholdParams.flags = 3;
    window_->View().repaintNow();
    EXPECT_TRUE(window_->Graph().OnHandle().isEmpty());
    EXPECT_TRUE(window_->Graph().OffHandle().isEmpty());
    window_->MouseDown(InView({window_->Graph().OnX(), 3}));
    EXPECT_EQ(window_->Graph().Dragging(), RTanalGraph::Line::None);
    window_->MouseUp({});
    EXPECT_FALSE(DetectionRequested(DetectionReload));
}

TEST_F(FirstLevelWindow, DraggedOffStopsAtOnAndReachesDetectorAndDefaults)
{
    FixThresholds();
    RTanalGraph& graph = window_->Graph();
    ASSERT_FALSE(graph.OffHandle().isEmpty());
    const int onX = graph.OnX();
    window_->MouseDown(Centre(graph.OffHandle()));
    ASSERT_EQ(graph.Dragging(), RTanalGraph::Line::Off);
    // Far right: held at the ON line, where the field shows the saved ON value.
    window_->MouseMove(InView({onX + 40, 20}));
    EXPECT_EQ(window_->OffField().Text(), "2000 ");
    // Half way to ON: the value under the line.
    const int x = onX - 30;
    window_->MouseMove(InView({x, 20}));
    const int expected = static_cast<int>(FirstLevelValueAtX(x, window_->Scale(), window_->GraphRect().width()));
    EXPECT_EQ(window_->OffField().Text(), std::to_string(expected) + " ");
    window_->MouseUp(InView({x, 20}));

    EXPECT_EQ(graph.Dragging(), RTanalGraph::Line::None);
    EXPECT_EQ(int{g_TriggerParams.offThreshold}, expected);
    EXPECT_EQ(int{g_TriggerParams.onThreshold}, 2000);
    EXPECT_TRUE(DetectionRequested(DetectionReload));
    const TriggerParams now = g_TriggerParams;
    g_TriggerParams = TriggerParams{};
    ASSERT_EQ(LoadDefaultSettings(0x2), 0x2u);
    EXPECT_EQ(int{g_TriggerParams.offThreshold}, expected);
    EXPECT_EQ(int{g_TriggerParams.onThreshold}, 2000);
    g_TriggerParams = now;
}

TEST_F(FirstLevelWindow, ASnapshotDuringADragLeavesTheDraggedValue)
{
    // Fixed ON and OFF, adaptive veto level: every snapshot rewrites the fields.
    g_TriggerParams.overloadVetoOn = 1;
    FixThresholds(2);
    RTanalGraph& graph = window_->Graph();
    EXPECT_TRUE(graph.VetoHandle().isEmpty());
    window_->MouseDown(Centre(graph.OnHandle()));
    ASSERT_EQ(graph.Dragging(), RTanalGraph::Line::On);
    window_->MouseMove(InView({graph.OnX() + 25, 5}));
    const std::string dragged = window_->OnField().Text();
    ASSERT_NE(dragged, "2000 ");
    window_->SetHistograms(MakeReport(1, 100.0, 3));
    EXPECT_EQ(window_->OnField().Text(), dragged);
    window_->MouseUp({});
    EXPECT_EQ(std::to_string(g_TriggerParams.onThreshold) + " ", dragged);
}

TEST_F(FirstLevelWindow, FixedVetoLevelIsDraggedAboveOn)
{
    g_TriggerParams.overloadVetoOn = 1;
    FixThresholds(1);   // adaptive ON and OFF, fixed veto level
    RTanalGraph& graph = window_->Graph();
    ASSERT_FALSE(graph.VetoHandle().isEmpty());
    EXPECT_TRUE(graph.OnHandle().isEmpty());
    window_->MouseDown(Centre(graph.VetoHandle()));
    ASSERT_EQ(graph.Dragging(), RTanalGraph::Line::Veto);
    window_->MouseMove(InView({0, 5}));   // below ON: held at the ON line
    EXPECT_EQ(window_->VetoField()->Text(), "2000 ");
    window_->MouseUp({});
    EXPECT_EQ(int{g_TriggerParams.overloadVetoLevel}, 2000);
}

TEST_F(FirstLevelWindow, ClosingIsRefusedWhileAnalysing)
{
    EXPECT_FALSE(window_->canClose());
    mode_ = 1;
    EXPECT_TRUE(window_->canClose());
}

} // namespace
