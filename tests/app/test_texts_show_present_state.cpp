// The program's texts say what is the case now, not what was: the
// detection status bar once a run has ended or been stopped; no bar left
// behind by a Start that was refused; the cursor readout of the
// bearing/time display after the view scrolled under a still mouse; the
// first-level trigger window's axis on the power scale, at a large and a
// small main window; the waveform window's time of a click.
#include "DisplayAppFixture.h"
#include "WaitingClicks.h"

#include "acquisition/windows/RealTimeAnal.h"
#include "app/DetectionStatusBar.h"
#include "app/RunControl.h"
#include "display/BearingTimeDisplay.h"
#include "display/ClickPlot.h"
#include "display/ClickWave.h"
#include "model/ClickFileRecords.h"
#include "model/ClickFileStream.h"
#include "model/CommandIds.h"
#include "model/OldClick.h"
#include "model/OpenFileState.h"
#include "model/SettingsRecord.h"
#include "platform/gdi/RecordingContext.h"
#include "platform/ui/Frame.h"
#include "platform/ui/PaintWindow.h"
#include "platform/ui/StatusBar.h"
#include "platform/ui/WindowGrab.h"
#include "platform/ui/private/WidgetRegistry.h"
#include "tests/support/MainMenuClicks.h"

#include <QAbstractScrollArea>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>

#include <algorithm>
#include <optional>

namespace {

namespace fs = std::filesystem;

// Drives the running program through its menu, synthetic Qt events and freshly written files, and
// compares the texts its windows show with the state it is in. The detection tests start runs from
// the menu, some on generated WAV recordings, while the display tests open a click file built from
// a list of start samples. Much of that state lives in globals shared with the program, so
// settings are put in place before a run starts or a file is opened. Effects arrive through the
// event loop, so a test waits for a condition before it reads a text.
class PresentTexts : public DisplayAppFixture {
protected:
    // Stands in a fixed text when there is no bar, so it can be polled inside a wait before a bar
    // exists, and a failed comparison tells a missing bar from an empty field.
    static std::string BarText(DetectionGadget gadget)
    {
        return g_DetectionStatusBar ? g_DetectionStatusBar->text(gadget) : "(no bar)";
    }
    // The ASSERT macros return from the function they stand in, so a failure here ends Choose but
    // not the calling test, which goes on to its own next wait or check.
    static void Choose(const QString& menu, std::uint32_t command)
    {
        QMainWindow* window = mainmenu::MainWindowWidget();
        ASSERT_TRUE(window);
        ASSERT_TRUE(mainmenu::Choose(*window, menu, command)) << command;
    }
    // A click file of one section of seventy seconds with a click at each
    // of the given start samples (44.1 kHz).
    fs::path WriteClickFile(const std::vector<std::uint32_t>& starts)
    {
        fs::create_directories(home_ / "clicks");
        const fs::path path = home_ / "clicks" / "texts.clk";
        ClickFileStream file(path.string(), BinaryFile::Mode::CreateAlways);
        const ClickFileHeader header;
        file.write(&header, sizeof header);
        g_SectionTime.start = {2010, 3, 5, 5, 12, 0, 0, 0};
        // That is 3087000 samples. Start samples passed in should stay below it; the latest one
        // used here, 3027069, leaves room for its 100 samples.
        g_SectionTime.durationSamples = 70 * 44100;
        EXPECT_EQ(AppendSettingsRecord(0x2A807B, &file), 0x2A807Bu);
        // Two interleaved channels of 100 frames make 200 values. Frames 40 to 59 alternate
        // between -5000 (even) and 5000 (odd) in both channels, with silence on either side, which
        // agrees with the peaks of 5000 put in each click's header.
        std::vector<std::int16_t> frames(2 * 100, 0);
        for (int i = 40; i < 60; ++i)
            frames[2 * i] = frames[2 * i + 1] = static_cast<std::int16_t>(i % 2 ? 5000 : -5000);
        std::uint16_t number = 0;
        for (std::uint32_t start : starts) {
            ClickHeader click;
            // Incremented before use, so the first click is number 1. The clicks share one
            // waveform and differ just in number and start sample.
            click.ClickNumber = ++number;
            click.StartSample = start;
            click.Samples = 100;
            click.Peak0 = click.Peak1 = 5000;
            EXPECT_TRUE(AppendClickRecord(file, click, frames.data()).has_value());
        }
        return path;
    }
};

TEST_F(PresentTexts, TheStatusBarShowsNoRunOnceARunHasEndedOrBeenStopped)
{
    auto app = StartApp();
    TSonadexMDIClient& client = *app->MDIClient();
    e2e::WriteWav(home_ / "short.wav", e2e::PlanRecording(44100, 4 * 44100 + 777, 25, 5003));
    e2e::WriteWav(home_ / "long.wav", e2e::PlanRecording(44100, 60 * 44100, 200, 13001));
    // Both cases run in the same program, one after the other, so the second also starts from
    // whatever the first left behind. That is why each pass ends by discarding its click file.
    for (const bool stopped : {false, true}) {
        SCOPED_TRACE(stopped ? "stopped from the menu" : "run to the end of its recording");
        e2e::UseDirectWavInput(home_ / (stopped ? "long.wav" : "short.wav"), (home_ / "clicks").string());
        ASSERT_EQ(client.OpenWavFile(), 0);
        // A stopped run is kept close behind the main window, so that it is
        // still going when Stop is chosen.
        std::optional<WaitingClicks> closeBehind;
        if (stopped)
            closeBehind.emplace(MaxPendingClicks - 4);
        Choose("&Detection", CmStartId);
        // The run shows its buffer and a rate of clicks.
        const auto rateShown = [] {
            // Polled while the run is starting, when the bar may not exist yet. One listed text
            // that differs from the zero-rate text is enough, so the check does not depend on what
            // the field reads at the moment of the poll.
            if (!g_DetectionStatusBar)
                return false;
            const std::vector<std::string> rates = g_DetectionStatusBar->textsShown(TriggerRateGadget);
            return std::any_of(rates.begin(), rates.end(), [](const std::string& t) { return t != TriggerRateText(0); });
        };
        ASSERT_TRUE(RunUntil(*app, rateShown));
        if (stopped) {
            // Without this guard a run that had already ended by itself would satisfy the checks
            // below and prove nothing about Stop.
            ASSERT_EQ(app->GetMode(), 2) << "the run ended before Stop";
            Choose("&Detection", CmStopId);
        }
        // The thread, the mode and the bar's text need not change at the same moment, so the wait
        // asks for the three together. On a timeout the message gives the last state the bar
        // showed.
        ASSERT_TRUE(RunUntil(*app, [&] {
            return !g_DetectionThread && app->GetMode() == 1 && BarText(AdcStateGadget) == "ADC Idle";
        })) << BarText(AdcStateGadget);
        // Lets updates still queued reach the bar before its exact texts are compared.
        app->processEvents();
        EXPECT_EQ(BarText(BufferGadget), "Buffer 0 %");
        EXPECT_EQ(BarText(TriggerRateGadget), "Trigger rate 0 Hz");
        EXPECT_EQ(BarText(NoiseGadget), "");
        EXPECT_NE(BarText(FileSizeGadget), "") << "the file keeps its size";
        closeBehind.reset();
        ASSERT_TRUE(DiscardClickFile(client));
    }
}

TEST_F(PresentTexts, ARefusedStartLeavesNoStatusBarBehind)
{
    auto app = StartApp();
    const struct {
        const char* what;
        std::uint32_t device;
        std::uint32_t rate;
        const char* says;
    } refusals[] = {
        {"WAV input without its recording", 4, 44100, "No Wav file"},
        // The built-in difference trigger at 500 kHz: two milliseconds of
        // hydrophone separation leave no room for a click.
        {"no click would fit", 1, 500000, "no click would fit."},
    };
    for (const auto& refusal : refusals) {
        SCOPED_TRACE(refusal.what);
        // Clears what the previous refusal set, so each case fails for its own reason and not for
        // the device or rate of the one before.
        ResetAllSettings();
        g_InputDeviceParams.deviceType = refusal.device;
        // At 500000 Hz two milliseconds are 1000 samples, against about 88 at 44100 Hz.
        g_InputWaveFormat.samplesPerSec = refusal.rate;
        // The list of boxes keeps growing over the cases, so a new box is recognised by the count
        // rising above this value, and back() is then the box of this refusal.
        const std::size_t before = Shown().size();
        Choose("&Detection", CmStartId);
        ASSERT_TRUE(RunUntil(*app, [&] { return Shown().size() > before; }));
        EXPECT_NE(Shown().back().find(refusal.says), std::string::npos) << Shown().back();
        // A bar or file created by something still queued would appear here, before the two checks
        // that neither exists.
        app->processEvents();
        EXPECT_FALSE(g_DetectionStatusBar);
        EXPECT_FALSE(g_ClickFile);
    }
}

TEST_F(PresentTexts, TheReadoutFollowsTheViewUnderAStillMouse)
{
    const fs::path path = WriteClickFile({44100, 3 * 44100, 6 * 44100});
    auto app = StartApp();
    g_DisplayParams.windowLength = 2;   // two seconds of seventy: the view scrolls
    app->MDIClient()->OpenClickFile(path.string(), true);
    ASSERT_TRUE(g_BearingDisplay);
    BTPlot& plot = g_BearingDisplay->Plot();
    // The mouse position is a fraction of the pane's size, so the pane must have been laid out
    // first.
    ASSERT_TRUE(RunUntil(*app, [&] { return plot.ClientRect().width() > 100; }));
    QWidget* pane = plat::widgetOf(plot.Pane()->handle());
    auto* area = qobject_cast<QAbstractScrollArea*>(pane);
    // A Qt scroll area receives mouse and wheel events on its viewport, but keys on the area
    // itself. That is why PageDown below is sent to the pane and not to this target.
    QWidget* target = area ? area->viewport() : pane;
    const plat::Point point{target->width() / 3, target->height() / 2};
    const QPointF at(point.x, point.y);

    // The one mouse move of the test. No other follows, so a later change of the readout can come
    // only from the view moving under the same point.
    QMouseEvent move(QEvent::MouseMove, at, target->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(target, &move);
    const std::string first = g_BearingDisplay->Readout();
    ASSERT_FALSE(first.empty());
    ASSERT_EQ(first, plot.ReadoutText(point).value_or(""));

    const struct {
        const char* what;
        std::function<void()> act;
    } scrolls[] = {
        {"the wheel turned towards the operator",
         [&] {
             // An angle delta of -120 is one standard wheel notch, negative for turning towards
             // the user. The pixel delta stays empty, as with an ordinary mouse wheel.
             QWheelEvent wheel(at, target->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                               Qt::NoScrollPhase, false);
             QApplication::sendEvent(target, &wheel);
         }},
        {"PageDown",
         [&] {
             for (QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
                 QKeyEvent key(type, Qt::Key_PageDown, Qt::NoModifier);
                 QApplication::sendEvent(pane, &key);
             }
         }},
    };
    std::string shown = first;
    for (const auto& scroll : scrolls) {
        SCOPED_TRACE(scroll.what);
        const std::uint32_t start = plot.windowStart;
        scroll.act();
        app->processEvents();
        ASSERT_GT(plot.windowStart, start) << "the view moved";
        // Two conditions are needed: the text differs from the one before the scroll, and it is
        // what the plot gives for that point now. The fallback "(none)" keeps an empty readout
        // from passing when the plot has nothing to say there.
        EXPECT_NE(g_BearingDisplay->Readout(), shown);
        EXPECT_EQ(g_BearingDisplay->Readout(), plot.ReadoutText(point).value_or("(none)"));
        shown = g_BearingDisplay->Readout();
    }
    EXPECT_TRUE(app->MDIClient()->CloseClickFile());
}

TEST_F(PresentTexts, TheWaveformWindowGivesSecondsWithTheirLeadingZero)
{
    // 6.537 s and 68.641 s into the section.
    const fs::path path = WriteClickFile({288282, 3027069});
    auto app = StartApp();
    app->MDIClient()->OpenClickFile(path.string(), true);
    ASSERT_TRUE(g_BearingDisplay && g_ClickWaveWindow);
    ASSERT_TRUE(RunUntil(*app, [] { return OldClick::Oldest() && g_ClickWaveWindow->Pane().clientHeight() > 0; }));
    // The expected texts hold for this format alone, so another default should fail here and not
    // as a puzzling mismatch below.
    ASSERT_EQ(g_DisplayParams.waveTimeFormat, 1) << "section time, as a new user has it";
    // The quotation marks belong to the searched text, so the label must match from end to end;
    // "0:06.537 s" or "00:6.537 s" would not be found.
    for (const auto& [click, text] : {std::pair{OldClick::Oldest(), "\"00:06.537 s\""},
                                      std::pair{OldClick::Newest(), "\"01:08.641 s\""}}) {
        ASSERT_TRUE(click);
        g_BearingDisplay->Plot().SelectClick(click, 0);
        // The waveform window takes up the selection through the event loop; drawing the header
        // sooner could still give the previous click's time.
        ASSERT_TRUE(RunUntil(*app, [&] { return g_ClickWaveWindow->Record().Is(*click); }));
        // A new context for each click, so the text recorded for the first cannot satisfy the
        // search for the second.
        plat::RecordingContext dc;
        g_ClickWaveWindow->DrawHeader(dc);
        EXPECT_NE(dc.text().find(text), std::string::npos) << dc.text();
    }
    EXPECT_TRUE(app->MDIClient()->CloseClickFile());
}

// The axis under the first-level graph on the power scale ("Use true dB
// levels"), as the window is painted where the run's start put it: no two
// labels overprint, and the unit stands beside the last number.
class TriggerAxis : public PresentTexts, public ::testing::WithParamInterface<std::pair<int, int>> {};

TEST_P(TriggerAxis, LabelsNeverOverprint)
{
    const auto [width, height] = GetParam();
    auto app = StartApp();
    QWidget* frame = plat::widgetOf(app->MainFrame()->handle());
    ASSERT_TRUE(frame);
    frame->showNormal();
    frame->resize(width, height);
    app->processEvents();

    // Holds the run back so that it is still going while the window is grabbed. Declared after
    // app, it is destroyed before it.
    const WaitingClicks closeBehind(MaxPendingClicks - 4);
    e2e::WriteWav(home_ / "axis.wav", e2e::PlanRecording(44100, 60 * 44100, 200, 13001));
    e2e::UseDirectWavInput(home_ / "axis.wav", (home_ / "clicks").string());
    // Set before Start, so the run begins with the power scale; the other flags keep their values.
    g_ThresholdParams.flags |= 4;
    ASSERT_EQ(app->MDIClient()->OpenWavFile(), 0);
    Choose("&Detection", CmStartId);
    ASSERT_TRUE(RunUntil(*app, [] { return g_TriggerWindow && g_TriggerWindow->Histogram(0); }));
    const std::string picture =
        std::string(VELMORA_BUILD_DIR) + "/trigger_axis_" + std::to_string(width) + "x" + std::to_string(height) + ".png";
    // Grabbing makes the window paint at its present size, and the labels are read after that. The
    // size in the file name keeps the two pictures apart.
    ASSERT_TRUE(plat::grabWindowToPng(g_TriggerWindow->handle(), picture));

    const std::vector<AxisLabel>& labels = g_TriggerWindow->AxisLabels();
    std::string shown;
    for (const AxisLabel& label : labels)
        shown += label.text + " [" + std::to_string(label.box.left) + ", " + std::to_string(label.box.right) + ") ";
    // These labels must be present, since an empty list would pass the overlap check below without
    // comparing anything.
    for (const char* text : {"Rate", "-20", "40", "dB"})
        EXPECT_TRUE(std::any_of(labels.begin(), labels.end(), [&](const AxisLabel& l) { return l.text == text; }))
            << text << ": " << shown;
    // Starting j at i + 1 compares each pair once and no label with itself; four labels give six
    // comparisons.
    for (std::size_t i = 0; i < labels.size(); ++i)
        for (std::size_t j = i + 1; j < labels.size(); ++j)
            EXPECT_TRUE(labels[i].box.intersected(labels[j].box).isEmpty())
                << labels[i].text << " and " << labels[j].text << ": " << shown;

    app->MDIClient()->CmStop();
    // The run must be over before its click file is discarded.
    ASSERT_TRUE(RunUntil(*app, [&] { return app->GetMode() == 1; }));
    EXPECT_TRUE(DiscardClickFile(*app->MDIClient()));
}

INSTANTIATE_TEST_SUITE_P(MainWindowSizes, TriggerAxis,
                         ::testing::Values(std::pair{1600, 1000}, std::pair{1024, 640}),
                         [](const auto& info) {
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names and needs them unique, hence forms such as 1600x1000.
                             return std::to_string(info.param.first) + "x" + std::to_string(info.param.second);
                         });

} // namespace
