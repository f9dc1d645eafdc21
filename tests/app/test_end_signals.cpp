// SIGTERM (logout, shutdown), SIGHUP (the terminal goes) and SIGINT
// (Ctrl+C) end the program as File > Exit does, without questions: a run
// stops with its last clicks and a true end, a new file is kept under its
// final name, labels and their new event reach the click file, a modal
// window open at the time is closed as its close button would (a question
// answered the way that keeps data), and the exit code is 128 + the signal.
// A second signal ends the program at once, and the file left then opens
// repaired as after a crash.
//
// The program that gets the signals is this test binary running one of the
// disabled child tests below in a process of its own, with the toolkit's
// own loop running as in the program.
#include "DisplayAppFixture.h"

#include "app/RunControl.h"
#include "display/BearingTimeDisplay.h"
#include "model/CommandIds.h"
#include "model/OldClick.h"
#include "model/OpenFileState.h"
#include "model/SectionPoint.h"
#include "platform/ui/Frame.h"
#include "platform/ui/GuiUiServices.h"
#include "platform/ui/private/WidgetRegistry.h"
#include "session/OfflineEvent.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/MainMenuClicks.h"
#include "tests/support/ModalSteps.h"
#include "tests/support/XvfbDisplay.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMouseEvent>
#include <QTimer>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <sys/prctl.h>
#include <thread>

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

constexpr const char* ChildDirVariable = "VELMORA_SIGNAL_CHILD_DIR";
constexpr const char* ChildCaseVariable = "VELMORA_SIGNAL_CHILD_CASE";
constexpr std::uint32_t Rate = 44100;
constexpr const char* RepairText = "Invalid section duration - probably caused by a crash. Will Repair automatically";

e2e::Recording LongRecording() { return e2e::PlanRecording(Rate, 120 * Rate, 2000, 2400); }
// 17 clicks, two a second.
e2e::Recording LabelRecording() { return e2e::PlanRecording(Rate, 10 * Rate, 17, Rate / 2); }

// What is open when the signal comes, in the labelling child.
enum class OpenWindow { None, LabelForm, UndoQuestion };

void Say(const std::string& line)
{
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
}

// The mouse's events are posted, as the desktop's are, to the widget under
// the pointer, and handled by the loop after what waits already.
void PostMouse(QWidget& widget, QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held)
{
    QCoreApplication::postEvent(&widget,
                                new QMouseEvent(type, at, widget.mapToGlobal(at), button, held, Qt::NoModifier));
}

// A right click on the widget at a point, and a left click on the item of
// the command in the context menu that it opens, when it shows.
class ContextMenuChoice {
public:
    ContextMenuChoice(QWidget& widget, QPoint at, std::uint32_t command)
    {
        QObject::connect(&look_, &QTimer::timeout, [this, command] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (!menu || !menu->isVisible())
                return;
            look_.stop();
            if (QAction* item = mainmenu::CommandItem(*menu, command))
                mainmenu::PostClick(*menu, menu->actionGeometry(item));
        });
        look_.start(5);
        PostMouse(widget, QEvent::MouseButtonPress, at, Qt::RightButton, Qt::RightButton);
        PostMouse(widget, QEvent::MouseButtonRelease, at, Qt::RightButton, Qt::NoButton);
    }

private:
    QTimer look_;
};

// The rest of the program's life, as its main runs it: the toolkit's loop,
// then the windows and the application go. The exit code is the process's.
[[noreturn]] void RunToTheEnd(std::unique_ptr<TSonadexApp> app)
{
    const int code = app->run();
    app->TermInstance();
    app.reset();
    std::fflush(stdout);
    std::_Exit(code);
}

using EndSignalChild = DisplayAppFixture;

// Records the long recording into a new file until a signal ends it.
TEST_F(EndSignalChild, DISABLED_Record)
{
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    const char* dir = std::getenv(ChildDirVariable);
    ASSERT_TRUE(dir);
    auto app = StartApp();
    e2e::UseDirectWavInput(fs::path(dir) / "long.wav", std::string(dir) + "/clicks");
    ASSERT_EQ(app->MDIClient()->OpenWavFile(), 0);
    app->MDIClient()->CmStart();
    ASSERT_TRUE(g_DetectionThread);
    RunToTheEnd(std::move(app));
}

// A run of the 17 clicks into a new file, every click marked on the
// bearing/time display and labelled into a new event through "Label
// Click(s)" and "New Event"; then the window of the case is opened and
// "ready <event id> <labelled clicks> <title of the open window>" told.
TEST_F(EndSignalChild, DISABLED_LabelThenWait)
{
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    const char* dir = std::getenv(ChildDirVariable);
    const char* which = std::getenv(ChildCaseVariable);
    ASSERT_TRUE(dir && which);
    const auto open = static_cast<OpenWindow>(std::atoi(which));
    auto app = StartApp();
    // From here on the toolkit's message boxes, which wait for an answer,
    // as in the program.
    plat::installUiServices(std::make_shared<plat::GuiUiServices>());
    TSonadexMDIClient& client = *app->MDIClient();
    e2e::UseDirectWavInput(fs::path(dir) / "labels.wav", std::string(dir) + "/clicks");
    ASSERT_EQ(client.OpenWavFile(), 0);
    client.CmStart();
    ASSERT_TRUE(RunUntil(*app, [] { return !g_DetectionThread && g_App->GetMode() == 1; }));
    ASSERT_TRUE(g_CurrentSection && g_BearingDisplay);
    ASSERT_EQ(g_CurrentSection->clicks, 17u);

    // A drag across the whole pane marks every click.
    QWidget* pane = plat::widgetOf(g_BearingDisplay->Plot().Pane()->handle());
    ASSERT_NE(pane, nullptr);
    QWidget* area = pane->window()->childAt(pane->mapTo(pane->window(), pane->rect().center()));
    ASSERT_NE(area, nullptr);
    const QPoint from(2, 2), to(area->width() - 3, area->height() - 3);
    PostMouse(*area, QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
    PostMouse(*area, QEvent::MouseMove, (from + to) / 2, Qt::NoButton, Qt::LeftButton);
    PostMouse(*area, QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton);
    PostMouse(*area, QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
    app->processEvents();

    const auto labelled = [] {
        int count = 0;
        for (OldClick* click = OldClick::Oldest(); click; click = click->Newer())
            count += click->GetEvent(EventKindFile) != nullptr;
        return count;
    };
    {
        ModalSteps steps({[](QWidget& form) { PressButton(form, "New Event"); },
                          [](QWidget& form) { PressButton(form, "Ok"); }});
        const ContextMenuChoice choice(*area, from, CmLabelSelected);
        // A deadline for a hang only: under a sanitizer on a busy machine
        // the run and the labelling take many times their usual seconds.
        ASSERT_TRUE(RunUntil(*app, [&] { return steps.done() && labelled() == 17; }, 150s));
    }
    const TOfflineEvent* event = OldClick::Oldest()->GetEvent(EventKindFile);
    const std::string ready = "ready " + std::to_string(event->Info().Id) + " " + std::to_string(labelled());

    // The window stays open, as a user leaves it, until the signal comes.
    std::unique_ptr<ModalSteps> waiting;
    std::unique_ptr<ContextMenuChoice> choice;
    if (open == OpenWindow::None) {
        Say(ready);
    } else {
        waiting = std::make_unique<ModalSteps>(std::deque<ModalSteps::Step>{
            [ready](QWidget& window) { Say(ready + " " + window.windowTitle().toStdString()); }});
        choice = std::make_unique<ContextMenuChoice>(*area, from,
                                                     open == OpenWindow::LabelForm ? CmLabelSelected : CmUndoAllClicks);
    }
    RunToTheEnd(std::move(app));
}

// This test program running a child test in the folder dir; more
// variables of its environment may be given.
testsupport::ChildProcess StartChild(const std::string& test, const fs::path& dir, int which = 0,
                                     std::vector<std::string> variables = {})
{
    variables.push_back(std::string(ChildDirVariable) + "=" + dir.string());
    variables.push_back(std::string(ChildCaseVariable) + "=" + std::to_string(which));
    return testsupport::ChildProcess(
        "/proc/self/exe",
        std::vector<std::string>{"--gtest_filter=EndSignalChild.DISABLED_" + test, "--gtest_also_run_disabled_tests"},
        testsupport::StartPlace{dir.string(), std::move(variables)});
}

std::uintmax_t FileSize(const fs::path& file)
{
    std::error_code error;
    const auto size = fs::file_size(file, error);
    return error ? 0 : size;
}

// The click records of a file, in file order.
std::vector<ClickHeader> ClickRecords(const fs::path& file)
{
    std::vector<ClickHeader> clicks;
    for (const auto& record : e2e::ReadRecords(file))
        if (record.header.KindOf() == RecordKind::Click)
            clicks.push_back(record.header);
    return clicks;
}

class EndSignals : public DisplayAppFixture {
protected:
    void SetUp() override
    {
        DisplayAppFixture::SetUp();
        dir_ = home_ / "child";
        fs::create_directories(dir_ / "clicks");
    }

    // Waits until the child records into its new file, however slowly it
    // starts, and has that much in it.
    void WaitUntilRecorded(testsupport::ChildProcess& child, std::uintmax_t bytes)
    {
        const plat::Deadline limit(std::chrono::minutes(2));
        while (FileSize(Temporary()) < bytes) {
            ASSERT_FALSE(child.waitForExit(plat::Deadline(0ms)))
                << "the child ended before the signal:\n" << child.readAll(plat::Deadline(10s));
            ASSERT_FALSE(limit.expired()) << "the child never recorded that much";
            std::this_thread::sleep_for(200us);
        }
    }
    fs::path Temporary() const { return dir_ / "clicks" / "noname00.clk"; }

    // The run was stopped as Stop stops it, and its file took its final name
    // with a true end: it opens again without a repair, with every click the
    // detector found, numbered without a gap, at its onset, and as many as
    // the section counted.
    void ExpectRunStoppedAndKept(const e2e::Recording& recording, const fs::path& stored)
    {
        EXPECT_FALSE(fs::exists(Temporary()));
        ASSERT_TRUE(fs::exists(stored));
        const std::vector<ClickHeader> clicks = ClickRecords(stored);
        ASSERT_GE(clicks.size(), 3u);
        ASSERT_LT(clicks.size(), recording.clicks.size()) << "the run was stopped";
        for (std::size_t i = 0; i < clicks.size(); ++i) {
            const std::uint32_t number = clicks[i].ClickNumber, start = clicks[i].StartSample;
            EXPECT_EQ(number, i + 1);
            EXPECT_EQ(start, recording.clicks[i].ExpectedStart()) << i;
        }

        auto app = StartApp();
        answers_->clear();
        app->MDIClient()->OpenClickFile(stored.string(), true);
        ASSERT_TRUE(g_ClickFile);
        EXPECT_TRUE(Shown().empty()) << Shown().front();
        ASSERT_EQ(SectionCount(), 1u);
        const SectionPoint& section = *FirstSection();
        EXPECT_EQ(section.clicks, clicks.size());
        EXPECT_EQ(section.endReason, 2) << "(User Stop)";
        const std::uint32_t lastStart = clicks.back().StartSample;
        EXPECT_GE(section.duration, lastStart);
        EXPECT_TRUE(app->MDIClient()->CloseClickFile());
    }

    fs::path dir_;
};

// During a run: the run stops as Stop stops it, the file takes its final
// name with a true end, and it opens again without a repair, with every
// click the detector found, numbered without a gap, at its onset, and as
// many as the section counted.
TEST_F(EndSignals, ARunEndsInOrderWithItsFileUnderItsFinalName)
{
    const e2e::Recording recording = LongRecording();
    e2e::WriteWav(dir_ / "long.wav", recording);
    const fs::path stored = dir_ / "clicks" / "long.clk";
    for (const int signal : {SIGTERM, SIGHUP, SIGINT}) {
        SCOPED_TRACE(signal);
        fs::remove(stored);
        testsupport::ChildProcess child = StartChild("Record", dir_);
        ASSERT_GT(child.pid(), 0);
        WaitUntilRecorded(child, 60000);
        ::kill(child.pid(), signal);
        ASSERT_EQ(child.waitForExit(plat::Deadline(60s)), 128 + signal);

        ExpectRunStoppedAndKept(recording, stored);
    }
}

// After labelling 17 clicks of a new file into a new event: nothing open,
// the label form open again, or the question that would take every label
// away open. The file is kept under its final name, the form cancelled,
// the question answered No, and the labels and the event are in the file.
TEST_F(EndSignals, LabelsAndTheirNewEventAreKept)
{
    e2e::WriteWav(dir_ / "labels.wav", LabelRecording());
    const fs::path stored = dir_ / "clicks" / "labels.clk";
    const struct {
        int signal;
        OpenWindow open;
        const char* title;   // of the open window
    } cases[] = {
        {SIGTERM, OpenWindow::None, ""},
        {SIGHUP, OpenWindow::LabelForm, "Label Click(s)"},
        {SIGINT, OpenWindow::UndoQuestion, "Last Chance ...."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.open));
        fs::remove_all(dir_ / "clicks");
        fs::create_directories(dir_ / "clicks");
        testsupport::ChildProcess child = StartChild("LabelThenWait", dir_, static_cast<int>(c.open));
        ASSERT_GT(child.pid(), 0);
        // The test framework's own lines come first.
        const plat::Deadline started(4min);
        std::string line, before;
        while (line.rfind("ready", 0) != 0 && !started.expired() && !child.waitForExit(plat::Deadline(0ms))) {
            line = child.readLine(started);
            before += line + "\n";
        }
        std::istringstream ready(line);
        std::string word, title;
        int id = 0, labelled = 0;
        ready >> word >> id >> labelled >> std::ws;
        std::getline(ready, title);
        ASSERT_EQ(word, "ready") << before << child.readAll(plat::Deadline(10s));
        ASSERT_EQ(labelled, 17);
        ASSERT_EQ(title, c.title);
        ::kill(child.pid(), c.signal);
        ASSERT_EQ(child.waitForExit(plat::Deadline(60s)), 128 + c.signal);

        ASSERT_TRUE(fs::exists(stored));
        EXPECT_FALSE(fs::exists(Temporary()));
        auto app = StartApp();
        answers_->clear();
        app->MDIClient()->OpenClickFile(stored.string(), true);
        ASSERT_TRUE(g_ClickFile);
        const TOfflineEvent* event = FindOfflineEvent(EventKindFile, static_cast<std::uint16_t>(id));
        ASSERT_NE(event, nullptr);
        int carried = 0;
        for (OldClick* click = OldClick::Oldest(); click; click = click->Newer())
            carried += click->GetEvent(EventKindFile) == event;
        EXPECT_EQ(carried, 17);
        EXPECT_TRUE(app->MDIClient()->CloseClickFile());
    }
}

// The X server of the session ends during a run on its display (the
// toolkit then ends the process from inside its loop): the program ends by
// itself as a signal would end it, with the run stopped and the file under
// its final name with a true end, and with the exit code of a lost display.
// Should it still run after a while, SIGTERM is sent, as the session's end
// would send it.
TEST_F(EndSignals, ALostDisplayEndsTheProgramInOrder)
{
    testsupport::XvfbDisplay display(true);
    ASSERT_TRUE(display.Ready());
    const e2e::Recording recording = LongRecording();
    e2e::WriteWav(dir_ / "long.wav", recording);
    const fs::path stored = dir_ / "clicks" / "long.clk";
    testsupport::ChildProcess child =
        StartChild("Record", dir_, 0, {"QT_QPA_PLATFORM=xcb", "DISPLAY=" + display.Name()});
    ASSERT_GT(child.pid(), 0);
    WaitUntilRecorded(child, 60000);
    display.Stop();
    std::optional<int> code = child.waitForExit(plat::Deadline(60s));
    if (!code) {
        ::kill(child.pid(), SIGTERM);
        code = child.waitForExit(plat::Deadline(60s));
        ASSERT_TRUE(code) << "the program still runs after the display went and SIGTERM came";
        FAIL() << "the program ended only on SIGTERM, with " << *code;
    }
    EXPECT_EQ(*code, DisplayLostExitCode);

    ExpectRunStoppedAndKept(recording, stored);
}

// Two signals that come together, the second before the program has ended
// in order (the child is held while they arrive): the second ends it at
// once, as a crash would, and the file left under its temporary name opens
// repaired with every complete click.
TEST_F(EndSignals, ASecondSignalEndsTheProgramAtOnceAndTheFileOpensRepaired)
{
    e2e::WriteWav(dir_ / "long.wav", LongRecording());
    testsupport::ChildProcess child = StartChild("Record", dir_);
    ASSERT_GT(child.pid(), 0);
    WaitUntilRecorded(child, 60000);
    ::kill(child.pid(), SIGSTOP);
    const auto stopped = [&] {
        std::ifstream stat("/proc/" + std::to_string(child.pid()) + "/stat");
        std::string pid, name, state;
        stat >> pid >> name >> state;
        return state == "T";
    };
    const plat::Deadline limit(10s);
    while (!stopped() && !limit.expired())
        std::this_thread::sleep_for(1ms);
    ASSERT_TRUE(stopped());
    ::kill(child.pid(), SIGTERM);
    ::kill(child.pid(), SIGINT);
    ::kill(child.pid(), SIGCONT);
    EXPECT_EQ(child.waitForExit(plat::Deadline(30s)), -1) << "the program ended in order, not at once";

    ASSERT_TRUE(fs::exists(Temporary()));
    const std::size_t records = ClickRecords(Temporary()).size();
    auto app = StartApp();
    answers_->clear();
    app->MDIClient()->OpenClickFile(Temporary().string(), true);
    ASSERT_TRUE(g_ClickFile);
    EXPECT_EQ(Shown(), std::vector<std::string>{std::string("Warning|") + RepairText});
    ASSERT_EQ(SectionCount(), 1u);
    EXPECT_EQ(FirstSection()->clicks, records);
    EXPECT_TRUE(app->MDIClient()->CloseClickFile());
}

} // namespace
