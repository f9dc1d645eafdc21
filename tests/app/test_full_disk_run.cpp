// A run from a WAV file into a click file that cannot grow: the system's
// file size limit (with SIGXFSZ ignored) makes every write past it fail with
// EFBIG, as a full disk fails with ENOSPC. The user is told once, naming the
// file and the reason; the run stops as a Stop would stop it; only stored
// clicks are drawn; the clicks kept in memory go to the file with the next
// Save once there is room, each once; the file opens again with every click.
// At the exit, and at a settings change, each settings file that cannot be
// written is named once while it stays so.
#include "DisplayAppFixture.h"

#include "acquisition/DetectionMessages.h"
#include "app/NavigateLines.h"
#include "app/RunControl.h"
#include "display/BTPlot.h"
#include "display/BearingTimeDisplay.h"
#include "model/CommandIds.h"
#include "model/ConfigurationName.h"
#include "model/DefaultsFile.h"
#include "model/OldClick.h"
#include "model/OpenFileState.h"
#include "model/SectionPoint.h"
#include "platform/files/SettingsFolder.h"
#include "platform/gdi/RecordingContext.h"
#include "platform/ui/Frame.h"
#include "platform/ui/PaintWindow.h"
#include "platform/ui/PressKeys.h"
#include "session/ClickIdFile.h"
#include "session/ClickIdSettings.h"
#include "session/ClicksWaitingForRoom.h"
#include "tests/support/FileBytes.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/MainMenuClicks.h"
#include "tests/support/ModalSteps.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QWindow>

#include <algorithm>

namespace {

namespace fs = std::filesystem;

constexpr std::uint32_t kRate = 32000;
constexpr std::uint32_t kSpacing = 1600;         // 20 clicks a second
constexpr rlim_t kRoom = 48 * 1024;              // the click file's room: a few dozen clicks

std::vector<e2e::StoredRecord> ClickRecords(const fs::path& file)
{
    std::vector<e2e::StoredRecord> clicks;
    for (e2e::StoredRecord& record : e2e::ReadRecords(file))
        if (record.header.KindOf() == RecordKind::Click)
            clicks.push_back(std::move(record));
    return clicks;
}

// The x of every symbol the bearing/time plot draws for the clicks in
// memory, as its paint draws them.
// The symbols the plot's paint draws, over every click in memory or (seen
// as the user sees it) over the clicks the display has found in its window.
std::vector<int> SymbolsDrawn(bool asShown = false)
{
    std::vector<int> centres;
    if (!g_BearingDisplay)
        return centres;
    BTPlot& plot = g_BearingDisplay->Plot();
    if (!asShown)
        OldClick::SetVisibleRange(OldClick::Oldest(), OldClick::Newest());
    plat::RecordingContext dc;
    plot.DrawClicks(dc, plot.ClientRect());
    for (const std::string& call : dc.calls()) {
        int l = 0, t = 0, r = 0, b = 0;
        if (std::sscanf(call.c_str(), "Ellipse(%d,%d,%d,%d)", &l, &t, &r, &b) == 4)
            centres.push_back((l + r) / 2);
    }
    return centres;
}

// The clicks in memory that are not in the click file.
std::size_t KeptInMemory()
{
    std::size_t kept = 0;
    for (const OldClick* click = OldClick::Oldest(); click; click = click->Newer())
        kept += click->FileOffset() == 0 ? 1 : 0;
    return kept;
}

std::size_t InMemory()
{
    std::size_t clicks = 0;
    for (const OldClick* click = OldClick::Oldest(); click; click = click->Newer())
        ++clicks;
    return clicks;
}

// What a save without room says waits in memory: the clicks ("1 click is",
// "2 clicks are"), or the section's settings alone.
std::string WhatIsKept(std::size_t clicks)
{
    if (clicks == 0)
        return "The section's settings are kept in memory";
    return std::to_string(clicks) + (clicks == 1 ? " click is" : " clicks are") + " kept in memory";
}

int Count(const std::vector<std::string>& shown, const std::string& part)
{
    return static_cast<int>(std::count_if(shown.begin(), shown.end(),
                                          [&](const std::string& box) { return box.find(part) != std::string::npos; }));
}

class FullDiskRun : public DisplayAppFixture {
protected:
    void SetUp() override
    {
        DisplayAppFixture::SetUp();
        // 60 s of 20 clicks a second: the file's room holds the first few
        // dozen, the detector runs far ahead of the main window.
        recording_ = e2e::PlanRecording(kRate, 60 * kRate, 60 * kRate / kSpacing - 40, kSpacing);
        e2e::WriteWav(home_ / "full.wav", recording_);
        folder_ = home_ / "clicks";
    }

    // Starts a run from the recording, as the Detection menu's Start does,
    // and waits until the program is idle again with its file saved.
    void Run(TSonadexApp& app)
    {
        TSonadexMDIClient& client = *app.MDIClient();
        e2e::UseDirectWavInput(home_ / "full.wav", folder_.string());
        ASSERT_EQ(client.OpenWavFile(), 0);
        app.MainFrame()->routeCommand(CmStartId);
        ASSERT_TRUE(RunUntil(app, [&] {
            return app.GetMode() == 1 && !g_DetectionThread && g_CurrentSection && !client.NewFile;
        }));
    }
    // The run into a click file that can grow to kRoom bytes.
    void RunIntoFullFile(TSonadexApp& app, FileSizeLimit& limit)
    {
        limit.Set(kRoom);
        Run(app);
    }

    // The planned clicks the section's length covers whole.
    std::size_t ClicksWithin(std::uint32_t length) const
    {
        return static_cast<std::size_t>(std::count_if(recording_.clicks.begin(), recording_.clicks.end(),
                                                      [&](const e2e::PlannedClick& click) {
                                                          return click.ExpectedStart() + kSpacing <= length;
                                                      }));
    }

    // The click records of the file: numbered from 1 without a gap or a
    // repeat, each at its planned click.
    void ExpectEveryClickOnce(const std::vector<e2e::StoredRecord>& clicks) const
    {
        ASSERT_LE(clicks.size(), recording_.clicks.size());
        for (std::size_t i = 0; i < clicks.size(); ++i) {
            const std::uint32_t number = clicks[i].header.ClickNumber, start = clicks[i].header.StartSample;
            EXPECT_EQ(number, i + 1);
            EXPECT_EQ(start, recording_.clicks[i].ExpectedStart()) << i;
        }
    }

    e2e::Recording recording_;
    fs::path folder_;
};

TEST_F(FullDiskRun, TheRunStopsToldOnceAndASaveWithRoomStoresEveryKeptClickOnce)
{
    auto app = StartApp();
    TSonadexMDIClient& client = *app->MDIClient();
    plat::Frame& frame = *app->MainFrame();
    const std::size_t shownAtStart = Shown().size();
    FileSizeLimit limit;
    RunIntoFullFile(*app, limit);
    const std::string path = g_ClickFilePath;

    // Told once, at once: the file and why it cannot take the clicks.
    const std::vector<std::string> told = Shown(shownAtStart);
    ASSERT_EQ(told.size(), 1u) << testing::PrintToString(told);
    EXPECT_EQ(Count(told, "File Error|Unable to write to " + path + "\nFile too large\nDetection has been stopped"), 1)
        << told.front();

    // Stopped as a Stop stops a run, long before the end of the recording,
    // with its true length; the file holds every click it counts.
    const std::uint32_t length = g_SectionTime.durationSamples;
    EXPECT_EQ(g_SectionTime.endReason, EndUserStop);
    EXPECT_LT(length, recording_.frames / 2);   // the detector runs ahead of the main window by up to 400 clicks
    const std::vector<e2e::StoredRecord> stored = ClickRecords(path);
    ASSERT_FALSE(stored.empty());
    EXPECT_EQ(g_CurrentSection->clicks, stored.size());
    EXPECT_EQ(g_FileClickCount, stored.size());
    ExpectEveryClickOnce(stored);
    const std::size_t waiting = KeptInMemory();
    EXPECT_GT(waiting, 0u);

    // The plot shows stored clicks only: none beyond the last of them.
    const int lastStoredX = static_cast<int>(g_BearingDisplay->Plot().SampleToX(stored.back().header.StartSample));
    const std::vector<int> drawn = SymbolsDrawn();
    EXPECT_EQ(std::count_if(drawn.begin(), drawn.end(), [&](int x) { return x > lastStoredX + 2; }), 0);

    // Room again: Save writes the kept clicks after the others, each once,
    // and tells nothing more.
    limit.Lift();
    const std::size_t shownBeforeSave = Shown().size();
    ASSERT_TRUE(plat::pressKeys(frame.handle(), "Ctrl+S"));
    ASSERT_TRUE(RunUntil(*app, [] { return KeptInMemory() == 0; }));
    EXPECT_EQ(Shown().size(), shownBeforeSave);
    const std::vector<e2e::StoredRecord> saved = ClickRecords(path);
    EXPECT_EQ(saved.size(), stored.size() + waiting);
    EXPECT_GE(saved.size(), ClicksWithin(length));
    ExpectEveryClickOnce(saved);
    EXPECT_EQ(g_CurrentSection->clicks, saved.size());
    EXPECT_EQ(g_FileClickCount, saved.size());
    EXPECT_GT(SymbolsDrawn().size(), 0u);
    // The display holds the whole section again, as after a run that had room.
    EXPECT_EQ(InMemory(), saved.size());

    // Opened again: the section's list line gives the true count and why it ended.
    client.OpenClickFile(path, true);
    ASSERT_TRUE(g_ClickFile);
    ASSERT_EQ(SectionCount(), 1u);
    EXPECT_EQ(FirstSection()->clicks, saved.size());
    EXPECT_EQ(FirstSection()->duration, length);
    RecordProperty("clicks_stored_at_stop", static_cast<int>(stored.size()));
    RecordProperty("clicks_kept_in_memory", static_cast<int>(waiting));
    RecordProperty("clicks_stored_after_save", static_cast<int>(saved.size()));
    const std::string line = SectionListLine(*FirstSection(), 1, 5, kRate);
    EXPECT_NE(line.find(std::to_string(saved.size()) + " clicks,  (User Stop)"), std::string::npos) << line;
    EXPECT_TRUE(client.CloseClickFile());
}

// With the file still full, a new Start is refused (the kept clicks belong
// to the section before it) and a Close asks before the kept clicks are
// lost; with room again the Close writes them and closes.
TEST_F(FullDiskRun, WhileClicksWaitStartIsRefusedAndCloseAsksBeforeLosingThem)
{
    auto app = StartApp();
    plat::Frame& frame = *app->MainFrame();
    FileSizeLimit limit;
    RunIntoFullFile(*app, limit);
    const std::string path = g_ClickFilePath;
    const std::size_t stored = ClickRecords(path).size();
    const std::size_t waiting = KeptInMemory();
    ASSERT_GT(waiting, 0u);

    std::size_t shown = Shown().size();
    frame.routeCommand(CmStartId);
    app->processEvents();
    EXPECT_FALSE(g_DetectionThread);
    EXPECT_EQ(SectionCount(), 1u);
    std::vector<std::string> told = Shown(shown);
    ASSERT_EQ(told.size(), 1u) << testing::PrintToString(told);
    EXPECT_EQ(Count(told, "Unable to write to " + path + "\nFile too large\n" + std::to_string(waiting) +
                              " clicks are kept in memory"), 1);

    shown = Shown().size();
    answers_->answerBox(plat::IDNO);
    ASSERT_TRUE(plat::pressKeys(frame.handle(), "Ctrl+W"));
    ASSERT_TRUE(RunUntil(*app, [&] { return Shown().size() > shown; }));
    app->processEvents();
    told = Shown(shown);
    ASSERT_EQ(told.size(), 1u) << testing::PrintToString(told);
    EXPECT_EQ(Count(told, "Velmora Click - File Close|" + std::to_string(waiting) + " clicks could not be written to " +
                              path + " and would be lost."), 1);
    EXPECT_TRUE(g_ClickFile) << "the file stays open with its clicks";
    EXPECT_EQ(KeptInMemory(), waiting);

    limit.Lift();
    shown = Shown().size();
    ASSERT_TRUE(plat::pressKeys(frame.handle(), "Ctrl+W"));
    ASSERT_TRUE(RunUntil(*app, [] { return !g_ClickFile; }));
    EXPECT_EQ(Shown().size(), shown);
    const std::vector<e2e::StoredRecord> saved = ClickRecords(path);
    EXPECT_EQ(saved.size(), stored + waiting);
    ExpectEveryClickOnce(saved);
}

// No room when Start is pressed: the new file cannot take its header, or
// takes it but not the section's settings. The run stops at once, told
// once, and what it found waits in memory; a Save without room says so
// again; a Save with room writes the header, the section's settings and
// then every click, each once, and the file opens with all of them.
TEST_F(FullDiskRun, NoRoomAtStartKeepsEverythingForASaveWithRoomThatWritesAWholeFile)
{
    auto app = StartApp();
    TSonadexMDIClient& client = *app->MDIClient();
    plat::Frame& frame = *app->MainFrame();
    const struct {
        rlim_t room;
        std::uintmax_t sizeAtStop;
    } cases[] = {{0, 0}, {100, sizeof(ClickFileHeader)}};
    for (const auto& room : cases) {
        SCOPED_TRACE(room.room);
        const std::size_t shownAtStart = Shown().size();
        FileSizeLimit limit;
        limit.Set(room.room);
        Run(*app);
        const std::string path = g_ClickFilePath;
        std::vector<std::string> told = Shown(shownAtStart);
        ASSERT_EQ(told.size(), 1u) << testing::PrintToString(told);
        EXPECT_EQ(Count(told, "File Error|Error Writing Control Structures to File\nUnable to write to " + path +
                                  "\nFile too large\nDetection has been stopped"), 1)
            << told.front();
        EXPECT_EQ(fs::file_size(path), room.sizeAtStop);
        // The run stops at once: a few clicks, or none, were found before.
        const std::size_t waiting = KeptInMemory();
        EXPECT_EQ(g_SectionTime.endReason, EndUserStop);

        // Still no room: Save says what it could not write, and writes nothing.
        std::size_t shown = Shown().size();
        ASSERT_TRUE(plat::pressKeys(frame.handle(), "Ctrl+S"));
        ASSERT_TRUE(RunUntil(*app, [&] { return Shown().size() > shown; }));
        told = Shown(shown);
        ASSERT_EQ(told.size(), 1u) << testing::PrintToString(told);
        EXPECT_EQ(Count(told, "Unable to write to " + path + "\nFile too large\n" + WhatIsKept(waiting)), 1)
            << told.front();
        EXPECT_EQ(fs::file_size(path), room.sizeAtStop);

        limit.Lift();
        shown = Shown().size();
        plat::PaintWindow* pane = g_BearingDisplay ? g_BearingDisplay->Plot().Pane() : nullptr;
        ASSERT_TRUE(pane);
        pane->resetPaintStats();
        ASSERT_TRUE(plat::pressKeys(frame.handle(), "Ctrl+S"));
        ASSERT_TRUE(RunUntil(*app, [] { return !ClickFileWaitsForRoom(); }));
        app->processEvents();
        EXPECT_EQ(Shown().size(), shown) << testing::PrintToString(Shown(shown));
        const std::vector<unsigned char> bytes = FileBytes(path);
        ASSERT_GE(bytes.size(), sizeof(ClickFileHeader));
        EXPECT_EQ(bytes[16], kCurrentFormatVersion);
        const std::vector<e2e::StoredRecord> records = e2e::ReadRecords(path);
        ASSERT_FALSE(records.empty());
        EXPECT_EQ(records.front().offset, sizeof(ClickFileHeader));
        EXPECT_EQ(records.front().header.KindOf(), RecordKind::Settings);
        const std::vector<e2e::StoredRecord> saved = ClickRecords(path);
        EXPECT_EQ(saved.size(), waiting);
        ExpectEveryClickOnce(saved);
        // The display shows the clicks the file now holds that lie in its
        // window (a run whose stop came late found more than the window
        // spans): its pane is painted again where they lie.
        const BTPlot& plot = g_BearingDisplay->Plot();
        const int width = plot.ClientRect().width();
        std::vector<int> inWindow;
        for (const e2e::StoredRecord& click : saved)
            if (const int x = static_cast<int>(plot.SampleToX(click.header.StartSample)); x >= 0 && x < width)
                inWindow.push_back(x);
        EXPECT_EQ(inWindow.empty(), saved.empty());
        std::vector<int> drawn = SymbolsDrawn(true);
        std::erase_if(drawn, [&](int x) { return x < 0 || x >= width; });
        EXPECT_EQ(drawn.size(), inWindow.size());
        const plat::Rect painted = pane->shownArea();
        for (const int x : inWindow)
            EXPECT_TRUE(x >= painted.left && x < painted.right) << x << " not painted again";
        // A second Save has nothing more to write.
        ASSERT_TRUE(plat::pressKeys(frame.handle(), "Ctrl+S"));
        app->processEvents();
        EXPECT_EQ(FileBytes(path), bytes);

        client.OpenClickFile(path, true);
        ASSERT_TRUE(g_ClickFile);
        // A run stopped before its detector read a block has a section of no
        // length, which opening takes for a crash; nothing else is told.
        for (const std::string& box : Shown(shown))
            EXPECT_NE(box.find("Invalid section duration"), std::string::npos) << box;
        ASSERT_EQ(SectionCount(), 1u);
        EXPECT_EQ(FirstSection()->clicks, waiting);
        EXPECT_EQ(FirstSection()->endReason, EndUserStop);
        RecordProperty("clicks_kept_in_memory_room_" + std::to_string(room.room), static_cast<int>(waiting));
        EXPECT_TRUE(client.CloseClickFile());
    }
}

// After a run, at the exit, nothing can be written: each settings file the
// program writes is named once.
TEST_F(FullDiskRun, AtTheExitEachSettingsFileThatCannotBeWrittenIsNamedOnce)
{
    CreateClickIdSettings();   // as the program's entry makes them
    auto app = StartApp();
    plat::Frame& frame = *app->MainFrame();
    Run(*app);
    const std::string localDefaults = (folder_ / LocalDefaultsFileName()).string();

    const std::size_t shown = Shown().size();
    FileSizeLimit limit;
    limit.Set(16);
    ASSERT_TRUE(plat::pressKeys(frame.handle(), "Ctrl+Q"));
    ASSERT_TRUE(RunUntil(*app, [&] { return !g_ClickFile; }));
    app->processEvents();
    limit.Lift();
    const std::vector<std::string> told = Shown(shown);
    for (const std::string& file : {DefaultsFilePath().string(), plat::settingsFile(IniFileName()).string(),
                                    localDefaults, GlobalClickIdFileName().string(),
                                    (folder_ / kClickIdFileName).string()})
        EXPECT_EQ(Count(told, "Unable to write to " + file), 1) << file << "\n" << testing::PrintToString(told);
}

// The settings files that could not be written when a file was closed are
// named again when the program ends and still cannot write them: once each,
// with the reason; none is left cut short.
TEST_F(FullDiskRun, AtTheExitSettingsFilesNamedBeforeAreNamedAgainWithTheReason)
{
    CreateClickIdSettings();   // as the program's entry makes them
    auto app = StartApp();
    TSonadexMDIClient& client = *app->MDIClient();
    plat::Frame& frame = *app->MainFrame();
    Run(*app);
    const std::string path = g_ClickFilePath;
    const std::vector<std::string> files = {plat::settingsFile(IniFileName()).string(),
                                            GlobalClickIdFileName().string(),
                                            (folder_ / LocalDefaultsFileName()).string(),
                                            (folder_ / kClickIdFileName).string()};
    const auto namedOnceEach = [&](std::size_t from) {
        const std::vector<std::string> told = Shown(from);
        for (const std::string& file : files)
            EXPECT_EQ(Count(told, "Unable to write to " + file + "\nFile too large"), 1)
                << file << "\n" << testing::PrintToString(told);
    };
    FileSizeLimit limit;
    limit.Set(16);
    std::size_t shown = Shown().size();
    ASSERT_TRUE(plat::pressKeys(frame.handle(), "Ctrl+W"));
    ASSERT_TRUE(RunUntil(*app, [] { return !g_ClickFile; }));
    namedOnceEach(shown);

    client.OpenClickFile(path, true);
    ASSERT_TRUE(g_ClickFile);
    std::vector<std::vector<unsigned char>> before;
    for (const std::string& file : files)
        before.push_back(FileBytes(file));
    shown = Shown().size();
    ASSERT_TRUE(plat::pressKeys(frame.handle(), "Ctrl+Q"));
    ASSERT_TRUE(RunUntil(*app, [] { return !g_ClickFile; }));
    app->processEvents();
    limit.Lift();
    namedOnceEach(shown);
    for (std::size_t i = 0; i < files.size(); ++i)
        EXPECT_EQ(FileBytes(files[i]), before[i]) << files[i];
}

// A setting changed through its dialog while its file cannot be written: the
// file is named once however often the change is made, not again after it
// was written, and again when a later write fails.
TEST_F(FullDiskRun, ASettingsFileThatCannotBeWrittenIsNamedOnceWhileItStaysSo)
{
    auto app = StartApp();
    QMainWindow* window = mainmenu::MainWindowWidget();
    ASSERT_TRUE(window);
    ASSERT_TRUE(toolkitloop::LoopUntil([&] { return window->windowHandle() && window->windowHandle()->isExposed(); }));
    const auto choose = [&](const char* title, std::uint32_t id) {
        ASSERT_TRUE(mainmenu::Choose(*window, title, id)) << title << " " << id;
        // The item's command has run once the menu is gone and the loop idles.
        EXPECT_TRUE(toolkitloop::LoopUntil([] { return !QApplication::activePopupWidget(); }));
        app->processEvents();
    };
    // A value is changed each time, so that there is something to write.
    const auto dialog = [&](const char* title, std::uint32_t id, ModalSteps::Step step) {
        ModalSteps steps({std::move(step)});
        choose(title, id);
        EXPECT_TRUE(toolkitloop::LoopUntil([&] { return steps.done() && !QApplication::activeModalWidget(); }));
    };
    const struct {
        const char* what;
        std::function<void()> change;
        fs::path file;
    } changes[] = {
        {"Wav File Options", [&] {
             dialog("&File", CmWavFileOptionsId, [](QWidget& form) {
                 form.findChildren<QCheckBox*>().front()->click();
                 PressButton(form, "Ok");
             });
         }, plat::settingsFile(IniFileName())},
        {"Manual Tracking Options", [&] {
             dialog("&Tracker", CmTrackerOptionsId, [](QWidget& form) {
                 QLineEdit& server = *form.findChildren<QLineEdit*>().back();   // the server's path
                 server.setText(server.text() + "x");
                 PressButton(form, "OK");
             });
         }, plat::settingsFile("NMEASvr.dat")},
    };
    FileSizeLimit limit;
    for (const auto& change : changes) {
        SCOPED_TRACE(change.what);
        const std::string named = "Unable to write to " + change.file.string();
        const auto toldAfter = [&](int times) {
            const std::size_t shown = Shown().size();
            for (int i = 0; i < times; ++i)
                change.change();
            return Count(Shown(shown), named);
        };
        limit.Set(0);
        EXPECT_EQ(toldAfter(2), 1);
        limit.Lift();
        EXPECT_EQ(toldAfter(1), 0);
        limit.Set(0);
        EXPECT_EQ(toldAfter(1), 1);
        limit.Lift();
    }
}

} // namespace
