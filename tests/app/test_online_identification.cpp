// The on-line identification in the program: a run from a recording of two
// steady click trains with a few echoes labels the stored clicks with two
// train codes (still there when the file is opened again), marks the
// echoes, and tells the logging program's stand-in of each classification
// and each end; the window is grabbed
// after the run on a logarithmic and on a linear interval axis; command 86
// opens its three settings pages, which are grabbed too.
#include "DisplayAppFixture.h"
#include "test_dde_tools.h"
#include "test_train_pokes.h"

#include "app/QuorvexPokes.h"
#include "app/RunControl.h"
#include "session/AutoIdTrains.h"
#include "identification/AutoIdWindow.h"
#include "model/OldClick.h"
#include "model/OpenFileState.h"
#include "platform/ui/Frame.h"
#include "platform/ui/WindowGrab.h"
#include "platform/ui/private/WidgetRegistry.h"

#include <QApplication>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>

#include <cstring>
#include <map>
#include <set>

namespace {

namespace fs = std::filesystem;

using dde_test::RecordOf;
using dde_test::TrainPokes;

// One train every 0.5 s at 40 degrees, one every 1.2 s at 120 degrees, and
// three echoes 12 ms after clicks of the first.
struct TwoTrains {
    // 16 s at 44100 Hz hold both trains with room to spare: the last click of the first lies at
    // 1.0 + 0.5 * 27 = 14.5 s, of the second at 1.13 + 1.2 * 11 = 14.33 s. Add fills in the
    // clicks.
    e2e::Recording recording{44100, 16 * 44100, {}};
    std::set<std::uint32_t> first, second, echoes;   // onset frames
    TwoTrains()
    {
        for (int k = 0; k < 28; ++k)
            Add(1.0 + 0.5 * k, 68, first);
        // The start at 1.13 s keeps the trains from coinciding. They come closest at 3.53 s and
        // 9.53 s, 30 ms after a click of the first train, far outside the millisecond Near allows.
        // Changed times or intervals must keep such a gap, or a stored click could match both
        // sets.
        for (int k = 0; k < 12; ++k)
            Add(1.13 + 1.2 * k, -44, second);
        // Echoes at 3.012, 5.512 and 8.012 s, with the same delay as the clicks they follow. They
        // are appended last, so recording.clicks is not in order of time.
        for (int k : {4, 9, 14})
            Add(1.0 + 0.5 * k + 0.012, 68, echoes);
    }
    void Add(double seconds, std::int32_t delay, std::set<std::uint32_t>& into)
    {
        // Rounded, since a product such as 1.13 * 44100 may come out just below the whole frame
        // 49833 and would be cut to 49832.
        const auto frame = static_cast<std::uint32_t>(std::lround(seconds * 44100));
        recording.clicks.push_back({frame, delay});
        into.insert(frame);
    }
    // Which planted click a stored start sample is (within a millisecond).
    static bool Near(const std::set<std::uint32_t>& frames, std::uint32_t start)
    {
        // The first onset not before start - 44 is the only candidate needed: if it lies beyond
        // start + 44, so do the later ones. An onset at 44100 thus matches starts from 44056 to
        // 44144. The frames are unsigned, so a start below 44 would wrap round without the test.
        auto it = frames.lower_bound(start > 44 ? start - 44 : 0);
        return it != frames.end() && *it <= start + 44;
    }
};

class OnlineIdentification : public DisplayAppFixture {
protected:
    // Waits until the new file is done with, the detection thread is gone and the mode is back to
    // 1; one of these alone may come before the others. A failed ASSERT here leaves only this
    // helper, and the calling test goes on.
    void RunToTheEnd(TSonadexApp& app)
    {
        ASSERT_TRUE(RunUntil(app, [&] {
            return !app.MDIClient()->NewFile && !g_DetectionThread && app.GetMode() == 1;
        }, std::chrono::seconds(90)));
    }
    void Grab(TSonadexApp& app, const std::string& name)
    {
        ASSERT_TRUE(g_AutoIdWindow);
        QWidget* frame = plat::widgetOf(app.MainFrame()->handle());
        ASSERT_TRUE(frame);
        frame->showNormal();
        frame->resize(1600, 1000);
        app.processEvents();
        app.MainFrame()->routeCommand(24367);
        // The condition is never true, so this simply handles events for the full 300 ms before
        // the grab; the false it returns is expected.
        RunUntil(app, [] { return false; }, std::chrono::milliseconds(300));
        EXPECT_TRUE(plat::grabWindowToPng(g_AutoIdWindow->handle(), std::string(VELMORA_BUILD_DIR) + "/" + name));
        EXPECT_TRUE(plat::grabWindowToPng(app.MainFrame()->handle(),
                                          std::string(VELMORA_BUILD_DIR) + "/main_window_" + name));
    }
};

TEST_F(OnlineIdentification, RunLabelsTwoTrainsAndTellsTheLoggerOfEachClassificationAndEnd)
{
    const fs::path log = home_ / "quorvex.log";
    // Started and ready before the run, so that it is there to hear the first classification.
    // TrainPokes reads back the log it writes.
    dde_test::ToolProcess logger("quorvex_logger", {"--log", log.string(), "--window", "Marovane"});
    ASSERT_TRUE(logger.Ready());
    const TwoTrains plan;
    auto app = StartApp();
    app->MainFrame()->show(plat::ShowCommand::Normal);
    StartRun(*app, plan.recording, "trains.wav");
    ASSERT_TRUE(g_AutoIdWindow) << "identification is on by default";
    RunToTheEnd(*app);
    EXPECT_FALSE(g_AutoIdWindow->IsRunning()) << "stopped at the end of the section";
    Grab(*app, "autoid_window_log.png");

    // The stored headers: one code per train, echoes marked.
    const std::string stored = g_ClickFilePath;
    std::map<int, std::map<int, int>> codesOf;   // train 1 or 2 -> code -> clicks
    std::map<int, std::set<int>> numbersOf;      // code -> event numbers
    int echoesMarked = 0;
    for (const e2e::StoredRecord& r : e2e::ReadRecords(stored)) {
        if (r.header.KindOf() != RecordKind::Click)
            continue;
        const std::uint32_t start = r.header.StartSample;
        const int code = r.header.EventColour, flags = r.header.Flags;
        // Echoes are taken out first. At 12 ms from its click an echo is outside Near's
        // millisecond, so without the continue it would count as train 0 and fail the check below.
        if (TwoTrains::Near(plan.echoes, start)) {
            echoesMarked += (flags & ClickFlagEcho) != 0;
            continue;
        }
        const int train = TwoTrains::Near(plan.first, start) ? 1 : TwoTrains::Near(plan.second, start) ? 2 : 0;
        ++codesOf[train][code];
        numbersOf[code].insert(r.header.EventId);
    }
    EXPECT_EQ(echoesMarked, 3);
    ASSERT_EQ(codesOf.count(0), 0u) << "every stored click is a planted one";
    std::map<int, int> codeOfTrain;
    for (int train : {1, 2}) {
        const std::map<int, int>& codes = codesOf[train];
        // The code most of the train's clicks carry stands for the train, so a stray label does no
        // harm. With no clicks stored the map is empty and best is its end, which must be checked
        // before it is read.
        const auto best = std::max_element(codes.begin(), codes.end(),
                                           [](const auto& a, const auto& b) { return a.second < b.second; });
        ASSERT_NE(best, codes.end());
        EXPECT_NE(best->first, 0) << "train " << train;
        // One click of each train may go without the code: 27 of 28, and 11 of 12.
        EXPECT_GE(best->second, train == 1 ? 27 : 11) << "train " << train << " nearly all labelled";
        codeOfTrain[train] = best->first;
    }
    EXPECT_NE(codeOfTrain[1], codeOfTrain[2]);

    // The logger heard of each train twice: classified, then ended.
    ASSERT_TRUE(RunUntil(*app, [&] { return TrainPokes(log).size() >= 4; }, std::chrono::seconds(20)));
    std::map<int, std::vector<int>> statesOf;
    for (const plat::DdeData& poke : TrainPokes(log)) {
        ASSERT_EQ(poke.size(), 82u);
        const VCEventBase r = RecordOf(poke);
        const int code = r.trainCode, state = r.state, type = r.trainType, number = r.trainNumber;
        EXPECT_EQ(type, 1) << "both trains click within the sperm whale range";
        // Only the low 16 bits of the number are compared with the headers' EventId: 65537 would
        // be expected there as 1. The set must hold just that number, so clicks of one code with
        // two numbers fail, as does a poke whose code no click carries.
        EXPECT_EQ(numbersOf[code], std::set<int>{number & 0xFFFF}) << "the train's clicks carry its number";
        statesOf[code].push_back(state);
    }
    // Grouped by code, so the trains' pokes may interleave, but within a train 2 must come before
    // 3 and each just once.
    EXPECT_EQ(statesOf[codeOfTrain[1]], (std::vector<int>{2, 3}));
    EXPECT_EQ(statesOf[codeOfTrain[2]], (std::vector<int>{2, 3}));

    // Opened again, the clicks still carry the codes.
    ASSERT_TRUE(app->MDIClient()->CloseClickFile());
    app->MDIClient()->OpenClickFile(stored, true);
    ASSERT_TRUE(g_ClickFile);
    std::set<int> loaded;
    for (OldClick* c = OldClick::Oldest(); c; c = c->Newer())
        loaded.insert(c->Header(1).EventColour);
    EXPECT_TRUE(loaded.count(codeOfTrain[1]) && loaded.count(codeOfTrain[2]));
    EXPECT_TRUE(app->MDIClient()->CloseClickFile());
}

TEST_F(OnlineIdentification, WindowOnALinearAxisAfterARun)
{
    const TwoTrains plan;
    auto app = StartApp();
    app->MainFrame()->show(plat::ShowCommand::Normal);
    e2e::WriteWav(home_ / "linear.wav", plan.recording);
    e2e::UseDirectWavInput(home_ / "linear.wav", (home_ / "clicks").string());
    // Set before CmStart, so that the run begins with them. The limit of 1.6 lies above both
    // trains' intervals, 0.5 and 1.2 s.
    g_AutoIdParams.logTimeScale = 0;
    g_AutoIdParams.maxTime = 1.6f;
    ASSERT_EQ(app->MDIClient()->OpenWavFile(), 0);
    app->MDIClient()->CmStart();
    RunToTheEnd(*app);
    ASSERT_TRUE(g_AutoIdWindow);
    EXPECT_EQ(g_AutoIdWindow->Histogram()->NIci(), 9);
    Grab(*app, "autoid_window_linear.png");
    EXPECT_TRUE(app->MDIClient()->CloseClickFile());
}

TEST_F(OnlineIdentification, SwitchedOffTheWindowGoesAtTheNextSectionAndClosingIsRefusedWithAFileOpen)
{
    auto app = StartApp();
    TSonadexMDIClient& client = *app->MDIClient();
    ASSERT_TRUE(NewClickFileAtHome(client));
    ASSERT_TRUE(g_AutoIdWindow) << "a new file opens the displays";
    EXPECT_FALSE(g_AutoIdWindow->IsRunning());
    EXPECT_FALSE(g_AutoIdWindow->close()) << "identification on and a file open";
    client.StartSection();
    EXPECT_TRUE(ShowAutoIdWindow());
    EXPECT_TRUE(g_AutoIdWindow->IsRunning());
    // The setting takes effect through the next ShowAutoIdWindow, which must return false and
    // leave neither the global pointer nor the display's entry behind.
    g_AutoIdParams.runOnline = 0;
    EXPECT_FALSE(ShowAutoIdWindow());
    EXPECT_FALSE(g_AutoIdWindow);
    EXPECT_FALSE(DisplayWindow(DisplayKind::AutoId));
    EXPECT_TRUE(DiscardClickFile(client));
}

TEST_F(OnlineIdentification, Command86OpensThreePagesWithoutApplyAndThenFollowsShowWindow)
{
    auto app = StartApp();
    app->MainFrame()->show(plat::ShowCommand::Normal);
    TSonadexMDIClient& client = *app->MDIClient();
    ASSERT_TRUE(NewClickFileAtHome(client));
    ASSERT_TRUE(g_AutoIdWindow);
    ASSERT_TRUE(g_AutoIdWindow->isVisible());

    std::vector<std::string> tabs, buttons;
    std::string caption;
    // Declared after the strings its handler fills, so it is destroyed before them.
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        // A caption once taken marks the dialog as handled. It is set before the pages are walked,
        // because processEvents below can let the timer fire again inside this handler.
        if (!modal || !caption.empty())
            return;
        caption = modal->windowTitle().toStdString();
        auto* tabWidget = modal->findChild<QTabWidget*>();
        for (int i = 0; tabWidget && i < tabWidget->count(); ++i) {
            tabs.push_back(tabWidget->tabText(i).toStdString());
            tabWidget->setCurrentIndex(i);
            QApplication::processEvents();
            modal->grab().save(QString(VELMORA_BUILD_DIR) + "/autoid_page_" + QString::number(i + 1) + ".png");
        }
        tabWidget->setCurrentIndex(0);
        QPushButton* ok = nullptr;
        for (QPushButton* b : modal->findChildren<QPushButton*>()) {
            // Texts are gathered before OK is clicked, while the dialog still exists.
            buttons.push_back(b->text().toStdString());
            if (b->isDefault())
                ok = b;
        }
        // "Show Histogram Window" off, then OK.
        for (QWidget* w : modal->findChildren<QWidget*>())
            if (w->property("text").toString() == "Show Histogram Window")
                w->setProperty("checked", false);
        if (ok)
            ok->click();
    });
    // Started before the command, since a modal dialog may hold control until it is closed; the
    // timer also fires within the dialog's own event loop.
    poll.start();
    ASSERT_TRUE(app->MainFrame()->chooseCommand(86));
    EXPECT_TRUE(RunUntil(*app, [&] { return !caption.empty() && !QApplication::activeModalWidget(); }));
    EXPECT_EQ(caption, "Online Identification");
    EXPECT_EQ(tabs, (std::vector<std::string>{"Histogram", "Thresholds", "Species Id"}));
    EXPECT_EQ(std::count(buttons.begin(), buttons.end(), "&Apply"), 0);
    // The plus hands EXPECT_EQ a promoted copy instead of a reference to the field itself.
    EXPECT_EQ(+g_AutoIdParams.showHistogram, 0);
    EXPECT_FALSE(g_AutoIdWindow->isVisible()) << "hidden as the sheet now says";
    EXPECT_TRUE(DiscardClickFile(client));
}

} // namespace
