// The main window's command table: every command of menu 100 and of the
// tool bar reaches its handler whichever child is active, commands for the
// display windows are passed on to them, and the enablers grey items by
// their rules in each application mode. A command whose handler is not in
// the program yet is greyed, never enabled to do nothing.
#include "AppTestSupport.h"

#include "app/CommandEnablers.h"
#include "app/CommandForwarding.h"
#include "app/DisplayWindows.h"
#include "app/SonadexMDIChild.h"
#include "app/SonadexMDIClient.h"
#include "display/BearingTimeDisplay.h"
#include "model/GpsThing.h"
#include "model/OpenFileState.h"
#include "model/SectionPoint.h"
#include "model/SettingsBlocks.h"
#include "platform/ui/Application.h"
#include "platform/ui/Frame.h"
#include "platform/ui/PaintWindow.h"
#include "platform/ui/VirtualKeys.h"
#include "resources/MainMenu.h"
#include "resources/ToolsToolBar.h"

#include <map>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace {

// Display windows that record the commands they receive; each kind handles
// the ids given for it.
class RecordingWindows : public DisplayWindowServices {
public:
    // Turns each id in handles[kind] into a handler on the new child that notes the kind and the
    // id in received. The ids are read once, when the window is made, so a test that wants other
    // commands has to change handles before it shows the window. The handlers hold a plain pointer
    // to this object, which therefore has to outlive the children.
    plat::MdiChild* MakeWindow(DisplayKind kind, plat::MdiClient& client, const std::string& title) override
    {
        auto& child = client.createChild<TSonadexMDIChild>(title);
        // A kind with no entry gets an empty set from operator[], so its window is made but
        // handles no commands.
        for (std::uint32_t id : handles[kind])
            child.onCommand(id, plat::CommandTarget::CommandHandler([this, kind](std::uint32_t got) {
                received.emplace_back(kind, got);
            }));
        return &child;
    }
    // Looks for the exact pair: the right id recorded by a window of another kind does not count.
    bool Received(DisplayKind kind, std::uint32_t id) const
    {
        for (const auto& entry : received)
            if (entry == std::make_pair(kind, id))
                return true;
        return false;
    }

    // Filled by the fixture's SetUp and replaced by tests that need a window to lack some
    // commands.
    std::map<DisplayKind, std::set<std::uint32_t>> handles;
    // In order of arrival with repeats kept, so that its size shows whether a command was
    // delivered more than once.
    std::vector<std::pair<DisplayKind, std::uint32_t>> received;
};

// Gives the enablers fixed answers about the event database, so that no real database is needed to
// try their rules.
class FakeEventDatabase : public EventDatabaseState {
public:
    FakeEventDatabase(int closed, bool gpsTable) : closed_(closed), gpsTable_(gpsTable) {}
    int IsDatabaseClosed() const override { return closed_; }
    bool HasGpsTable() const override { return gpsTable_; }

private:
    // An int and not a flag: the cases below use 0, 1 and 2, and the commands that need the
    // database are expected to be enabled at 0 alone.
    int closed_;
    bool gpsTable_;
};

// Who handles a command.
enum class Owner {
    Client,       // the client's table (greyed until the handler is built)
    App,          // the application object
    Frame,        // the frame
    BearingOnly,  // only the bearing/time display, while it is the active child
    MapOnly,      // only the map window, while it is the active child
    ToBearing,    // passed on by the client to the bearing/time display
    ToWaveform,   // passed on by the client to the waveform window
};

// One row of the expected routing. The tests go by the id and the owner.
struct Route {
    std::uint32_t id;
    Owner owner;
    // Used just to label failure messages; the tests do not compare it with the program's own
    // handler names.
    const char* handler;
};

// Every command of menu 100 and of the tool bar (and the two ids with
// neither), with the handler that takes it.
const std::vector<Route> Routes = {
    {1, Owner::Client, "CmFileNew"}, {2, Owner::Client, "CmFileOpen"},
    {21, Owner::Client, "CmPreviousFile"}, {17, Owner::Client, "CmNextFile"},
    {3, Owner::Client, "CmFileClose"}, {4, Owner::Client, "CmFileSave"},
    {5, Owner::Client, "CmFileSaveAs"}, {14, Owner::Client, "CmClickFileOptions"},
    {31, Owner::Client, "CmWavFileOptions"}, {15, Owner::Client, "CmFileLocked"},
    {16, Owner::Client, "CmRestoreSpermWhale"}, {26, Owner::Client, "CmRestorePorpoise"},
    {10, Owner::Client, "CmSections"}, {11, Owner::ToBearing, "ForwardToBearingDisplay"},
    {12, Owner::ToBearing, "ForwardToBearingDisplay"}, {13, Owner::Client, "CmSetSectionTimes"},
    {7, Owner::Client, "ClickDataOutput"}, {8, Owner::Client, "CartwheelsOutput"},
    {24310, Owner::Frame, "exit"},
    {51, Owner::Client, "CmStart"}, {52, Owner::Client, "CmStop"},
    {53, Owner::Client, "CmInputDevice"}, {55, Owner::Client, "CmAnalysisParameters"},
    {54, Owner::Client, "CmNoiseReduction"}, {58, Owner::Client, "CmDigitalPreFilter"},
    {57, Owner::Client, "CmDigitalFilter"}, {22, Owner::Client, "CmBulkSoundFileAnalysis"},
    {82, Owner::Client, "CmOfflineFilters"}, {86, Owner::Client, "CmOnlineIdentification"},
    {81, Owner::Client, "CmOfflineParameters"}, {85, Owner::ToBearing, "ForwardToBearingDisplay"},
    {83, Owner::ToBearing, "ForwardToBearingDisplay"}, {84, Owner::ToBearing, "ForwardToBearingDisplay"},
    {87, Owner::Client, "CmClickIdentification"}, {127, Owner::Client, "CmReanalyseClicks"},
    {101, Owner::ToBearing, "ForwardToBearingDisplay"}, {117, Owner::ToBearing, "ForwardToBearingDisplay"},
    {23, Owner::Client, "CmClickColours"}, {25, Owner::Client, "CmClickColours"},
    {24, Owner::Client, "CmClickColours"}, {27, Owner::Client, "CmClickLinking"},
    {28, Owner::Client, "CmClickLinking"}, {29, Owner::Client, "CmClickLinking"},
    {30, Owner::Client, "CmClickLinking"}, {102, Owner::ToBearing, "ForwardToBearingDisplay"},
    {118, Owner::ToBearing, "ForwardToBearingDisplay"}, {119, Owner::ToBearing, "ForwardToBearingDisplay"},
    {120, Owner::ToBearing, "ForwardToBearingDisplay"}, {122, Owner::ToBearing, "ForwardToBearingDisplay"},
    {104, Owner::ToBearing, "ForwardToBearingDisplay"}, {105, Owner::ToBearing, "ForwardToBearingDisplay"},
    {106, Owner::ToBearing, "ForwardToBearingDisplay"}, {108, Owner::ToBearing, "ForwardToBearingDisplay"},
    {109, Owner::ToBearing, "ForwardToBearingDisplay"}, {110, Owner::ToBearing, "ForwardToBearingDisplay"},
    {112, Owner::ToWaveform, "ForwardToWaveform"}, {113, Owner::ToWaveform, "ForwardToWaveform"},
    {114, Owner::ToWaveform, "ForwardToWaveform"}, {18000, Owner::App, "night"},
    {18001, Owner::App, "day"},
    {139, Owner::Client, "CmTrackerOptions"}, {134, Owner::Client, "CmShowTrackedClicks"},
    {140, Owner::MapOnly, "map options"},
    {121, Owner::BearingOnly, "label selected clicks"}, {115, Owner::ToBearing, "ForwardToBearingDisplay"},
    {18, Owner::Client, "CmEventStorage"}, {123, Owner::Client, "CmEventsManager"},
    {144, Owner::Client, "CmCopyEventsToDatabase"}, {145, Owner::Client, "CmCopyEventsToFile"},
    {125, Owner::Client, "CmCheckEventDatabase"}, {124, Owner::Client, "CmCalibrationUpdate"},
    {126, Owner::Client, "CmOpenDatabase"},
    {150, Owner::ToBearing, "ForwardToBearingDisplay"}, {152, Owner::Client, "CmPlaybackSpeed"},
    {160, Owner::Client, "CmPlaybackGain"}, {153, Owner::BearingOnly, "play clicked on clicks"},
    {154, Owner::Client, "CmFilterClicks"}, {155, Owner::Client, "CmPlaybackDevice"},
    {156, Owner::ToBearing, "ForwardToBearingDisplay"}, {157, Owner::Client, "CmMixer"},
    {158, Owner::Client, "CmRecorder"}, {159, Owner::Client, "CmSelectMixer"},
    {24361, Owner::Client, "cascade"}, {24362, Owner::Client, "tile"},
    {24367, Owner::Client, "CmArrangeWindows"}, {24483, Owner::App, "CmDockToolBar"},
    {24484, Owner::Client, "CmShowTriggers"},
    {24480, Owner::App, "CmHelpContents"}, {24481, Owner::App, "CmHelpUsing"},
    {24486, Owner::Client, "CmOnlineHelpPages"}, {24482, Owner::App, "CmAbout"},
    {24485, Owner::Client, "CmOstlOnTheWeb"},
    {19, Owner::Client, "CmStoreEventsInClkFile"}, {20, Owner::Client, "CmStoreEventsInDatabase"},
    {103, Owner::ToBearing, "ForwardToBearingDisplay"}, {116, Owner::ToBearing, "ForwardToBearingDisplay"},
    {170, Owner::Client, "CmCodaOutput"},
};

// The state of the program that the enablers read.
struct Situation {
    // The rule cases set these fields by designated initialisers, which have to follow the order
    // of declaration, so moving a field here can stop the cases from compiling. A field a case
    // leaves out keeps the default given here.
    bool file = false;
    bool wav = false;
    bool display = false;   // the bearing/time display exists
    bool locked = false;
    // The mode that Applied also goes back to when it ends.
    int mode = 1;
    // Counts from 1, so that 1 is the first section, 3 the last, and 2 has a neighbour on both
    // sides.
    int section = 0;        // the current one of three sections; 0: none
    std::string nextFile{}, previousFile{};
    std::uint32_t deviceType = 1;
    std::uint32_t sampleRate = 44100;
    bool databaseInUse = false;
    // With 2 as the default, the commands that need the database stay grey unless a case sets 0.
    int databaseClosed = 2;
    bool gpsTable = false;
    bool gpsFix = false;
};

// Everything on: every rule that can enable, enables.
Situation Permissive()
{
    // Section 2 of 3 is chosen because 11 is greyed at the first section and 12 at the last; in
    // the middle both can be enabled. The locked flag stays false, since a locked file greys 51,
    // and the mode stays 1.
    Situation s;
    s.file = s.wav = s.display = s.gpsFix = s.gpsTable = s.databaseInUse = true;
    s.databaseClosed = 0;
    s.section = 2;
    return s;
}

// Opaque stand-ins for an open click file and WAV file; the enablers only
// ask whether one is open, and they are cleared before anything else runs.
alignas(16) unsigned char FakeClickFile[64];
// Just the address matters, as a pointer that is not null. No object is ever constructed in these
// bytes, so reading a member through the cast pointer would be undefined behaviour.
alignas(16) unsigned char FakeWavFile[64];

// Puts a situation in place and takes it away again.
class Applied {
public:
    // The initialiser list saves the three settings before the body overwrites them. The file
    // pointers, the lock, the mode, the file names and the sections are not saved: the destructor
    // puts them back to fixed values, so an Applied expects to start with no file open, mode 1 and
    // no sections.
    Applied(const Situation& s, TSonadexApp& app) : app_(app), device_(g_InputDeviceParams.deviceType),
                                                    rate_(g_InputWaveFormat.samplesPerSec),
                                                    inUse_(g_EventStorageParams.databaseEnabled)
    {
        g_ClickFile = s.file ? reinterpret_cast<ClickFileStream*>(FakeClickFile) : nullptr;
        g_WavFile = s.wav ? reinterpret_cast<BinaryFile*>(FakeWavFile) : nullptr;
        g_FileLocked = s.locked;
        app.SetMode(s.mode);
        // With section 0 no sections are made and g_CurrentSection is left as it is.
        if (s.section) {
            for (int k = 0; k < 3; ++k)
                sections_.push_back(new SectionPoint(100 * k, plat::SystemTime{}, 0, 0));
            // Section 2 picks sections_.at(1), the one made with 100. A number above 3 would make
            // at() throw.
            g_CurrentSection = sections_.at(s.section - 1);
        }
        g_NextClickFile = s.nextFile;
        g_PreviousClickFile = s.previousFile;
        g_InputDeviceParams.deviceType = s.deviceType;
        g_InputWaveFormat.samplesPerSec = s.sampleRate;
        g_EventStorageParams.databaseEnabled = s.databaseInUse ? 1 : 0;
        // The install call hands back the state that was in place before, which the destructor
        // installs again.
        database_ = installEventDatabaseState(std::make_shared<FakeEventDatabase>(s.databaseClosed, s.gpsTable));
        // The pointer is not kept; GPSTHING::DeleteAll in the destructor is the counterpart of
        // this new.
        if (s.gpsFix)
            new GPSTHING(GPSINFO{}, nullptr);
        // A display that is already there is used as it is, and madeDisplay_ stays false so that
        // the destructor leaves it alone. The reverse is not covered: display = false does not
        // take an existing window away, so a test of that state must not have made one.
        if (s.display && !DisplayWindow(DisplayKind::BearingTime)) {
            // The new display leaves the active child as it was.
            plat::MdiChild* active = app.MDIClient()->activeChild();
            app.MDIClient()->ShowBearingTimeDisplay();
            madeDisplay_ = true;
            if (active)
                app.MDIClient()->activate(*active);
        }
    }
    // Runs as soon as the query is done, so that the next situation starts from the same state
    // whatever this one had set.
    ~Applied()
    {
        // Both conditions are needed: a window made by the test itself, and not by the
        // constructor, has to survive.
        if (plat::MdiChild* display = DisplayWindow(DisplayKind::BearingTime); display && madeDisplay_) {
            app_.MDIClient()->destroyChild(*display);
            // The entry is cleared after the child is destroyed, so that DisplayWindow does not
            // return a dead child and the next Applied makes a new one.
            SetDisplayWindow(DisplayKind::BearingTime, nullptr);
        }
        GPSTHING::DeleteAll();
        installEventDatabaseState(database_);
        g_EventStorageParams.databaseEnabled = inUse_;
        g_InputWaveFormat.samplesPerSec = rate_;
        g_InputDeviceParams.deviceType = device_;
        g_NextClickFile.clear();
        g_PreviousClickFile.clear();
        DeleteAllSections();
        app_.SetMode(1);
        g_FileLocked = false;
        g_WavFile = nullptr;
        g_ClickFile = nullptr;
    }

private:
    TSonadexApp& app_;
    std::uint32_t device_, rate_;
    std::uint8_t inUse_;
    // Used to find the current section by its number; the vector does not delete what it points
    // to.
    std::vector<SectionPoint*> sections_;
    std::shared_ptr<EventDatabaseState> database_;
    bool madeDisplay_ = false;
};

// Starts the application on recording windows, so that a test can see which window got a command.
// Enabled asks about the greying of a command in a chosen situation, and Handler asks who would
// take it for the child that is active now.
class CommandTable : public AppFixture {
protected:
    // The recording services are installed before StartApp, so that the application has them from
    // its start. Their handles are filled before that too, because MakeWindow reads them when a
    // window is made.
    void SetUp() override
    {
        AppFixture::SetUp();
        windows_ = std::make_shared<RecordingWindows>();
        const auto bearing = BearingDisplayCommands();
        // The braces hold a pair of iterators, so the set is filled from the range. An id listed
        // twice would still get a single handler.
        windows_->handles[DisplayKind::BearingTime] = {bearing.begin(), bearing.end()};
        // The two BearingOnly commands of the table: the display handles them, but the client does
        // not pass them on.
        windows_->handles[DisplayKind::BearingTime].insert({121, 153});
        const auto wave = WaveformCommands();
        windows_->handles[DisplayKind::Waveform] = {wave.begin(), wave.end()};
        windows_->handles[DisplayKind::Map] = {140};
        previous_ = installDisplayWindowServices(windows_);
        app_ = StartApp();
        frame_ = app_->MainFrame();
        client_ = app_->MDIClient();
    }
    // The order matters: the displays go while their client still exists, then the application,
    // and the earlier services come back once no recording window is left. windows_ lives until
    // the fixture itself is destroyed, so the children's handlers do not outlast it.
    void TearDown() override
    {
        client_->DestroyDisplays();
        app_.reset();
        installDisplayWindowServices(previous_);
        AppFixture::TearDown();
    }

    // The answer is worked out before applied is destroyed, so it belongs to the situation and not
    // to the restored state. Each call sets up and undoes the whole situation, which keeps the
    // cases independent of their order.
    bool Enabled(std::uint32_t id, const Situation& s)
    {
        Applied applied(s, *app_);
        return frame_->queryCommand(id).enabled();
    }
    // The first target on the command route that handles the id.
    plat::CommandTarget* Handler(std::uint32_t id) const
    {
        // The route is fetched on each call and not stored, because it changes with the active
        // child.
        for (plat::CommandTarget* target : frame_->commandRoute())
            if (target->handlesCommand(id))
                return target;
        return nullptr;
    }

    std::shared_ptr<RecordingWindows> windows_;
    std::shared_ptr<DisplayWindowServices> previous_;
    std::unique_ptr<TSonadexApp> app_;
    // Both plain pointers belong to the application and are not to be used after app_.reset().
    plat::Frame* frame_ = nullptr;
    TSonadexMDIClient* client_ = nullptr;
};

// First checks that the table is complete, then goes through it once for each of four active
// children. Commands with one fixed handler are checked by finding that handler, and those passed
// on are really sent and looked for in the window they should reach.
TEST_F(CommandTable, EveryMenuAndToolBarCommandReachesItsHandlerWhicheverChildIsActive)
{
    std::map<std::uint32_t, const Route*> routes;
    for (const Route& route : Routes)
        routes[route.id] = &route;
    // A set, because a command can be both in the menu and on the tool bar. The check goes one
    // way: an id without a row fails, while a row without a menu item or button is allowed.
    std::set<std::uint32_t> ids;
    for (const plat::MenuEntry& entry : res::MainMenu())
        if (entry.kind == plat::MenuEntry::Item)
            ids.insert(entry.id);
    for (const plat::ToolBarEntry& entry : res::ToolsToolBar())
        if (entry.kind == plat::ToolBarEntry::Button)
            ids.insert(entry.id);
    for (std::uint32_t id : ids)
        ASSERT_TRUE(routes.count(id)) << id << " has no row in the command table";

    // All four windows are made before the loop, so that changing the active child is the one
    // difference between its rounds.
    client_->ShowBearingTimeDisplay();
    client_->ShowClickWaveform();
    // Called directly and not through the frame, so the enabler, which greys 134 when there is no
    // GPS fix or table, has no say here.
    client_->CmShowTrackedClicks();
    client_->ShowTriggerWindows();
    plat::MdiChild* bearing = DisplayWindow(DisplayKind::BearingTime);
    plat::MdiChild* wave = DisplayWindow(DisplayKind::Waveform);
    plat::MdiChild* map = DisplayWindow(DisplayKind::Map);
    plat::MdiChild* trigger = DisplayWindow(DisplayKind::FirstLevelTrigger);
    // An ASSERT, since the pointers are dereferenced below.
    ASSERT_TRUE(bearing && wave && map && trigger);

    // The trigger window stands for a child with no commands of its own, as handles has no entry
    // for its kind.
    const std::vector<std::pair<const char*, plat::MdiChild*>> actives{
        {"bearing/time display", bearing}, {"waveform", wave}, {"map", map}, {"trigger", trigger}};
    for (const auto& [name, active] : actives) {
        client_->activate(*active);
        ASSERT_EQ(client_->activeChild(), active);
        for (const Route& route : Routes) {
            SCOPED_TRACE(std::string(route.handler) + " " + std::to_string(route.id) + ", active: " + name);
            plat::CommandTarget* handler = Handler(route.id);
            switch (route.owner) {
            case Owner::Client:
                // A command the client handles must be found there past any active child. One it
                // does not handle yet must have no handler at all, and must stay grey even when
                // the situation favours it.
                if (client_->handlesCommand(route.id)) {
                    EXPECT_EQ(handler, client_) << "a child takes the client's command";
                } else {
                    EXPECT_EQ(handler, nullptr);
                    // The bearing/time display already exists, so Applied neither makes nor
                    // destroys one, and the window pointers taken above stay valid.
                    EXPECT_FALSE(Enabled(route.id, Permissive())) << "enabled before its handler exists";
                }
                break;
            case Owner::App:
                EXPECT_EQ(handler, plat::Application::instance());
                break;
            case Owner::Frame:
                EXPECT_EQ(handler, frame_);
                break;
            case Owner::BearingOnly:
            case Owner::MapOnly: {
                // For 121 the owner is the bearing/time display: with it active the handler is
                // that child and the command is enabled, while with the waveform active there is
                // no handler and it is grey.
                plat::MdiChild* owner = route.owner == Owner::BearingOnly ? bearing : map;
                EXPECT_EQ(handler, active == owner ? owner : nullptr);
                EXPECT_EQ(frame_->queryCommand(route.id).enabled(), active == owner);
                break;
            }
            case Owner::ToBearing:
            case Owner::ToWaveform: {
                const DisplayKind kind = route.owner == Owner::ToBearing ? DisplayKind::BearingTime : DisplayKind::Waveform;
                // Cleared for each command, so that the count below belongs to this one alone.
                windows_->received.clear();
                ASSERT_TRUE(frame_->routeCommand(route.id));
                // No particular handler is asked for here, just the result: with the waveform
                // active, 104 still has to be recorded by the bearing/time display. The arrival is
                // waited for, as it need not happen inside routeCommand.
                EXPECT_TRUE(RunUntil(*app_, [&] { return windows_->Received(kind, route.id); }));
                EXPECT_EQ(windows_->received.size(), 1u) << "passed on once";
                break;
            }
            }
        }
    }
}

// Sends commands while neither window exists, lets the message loop run, then makes the windows
// and runs it again. A command kept back for later would show up in received after the second
// wait.
TEST_F(CommandTable, PassedOnCommandsDoNothingWithoutTheirWindow)
{
    // The later check compares with this count, so boxes shown during the start do not matter.
    const std::size_t boxes = Shown().size();
    // 104 is greyed without its display, while 122 and 113 stay enabled. All three are accepted by
    // routeCommand, so routing does not depend on the greying.
    for (std::uint32_t id : {104u, 122u, 113u}) {
        ASSERT_TRUE(frame_->routeCommand(id));
        EXPECT_TRUE(frame_->queryCommand(id).enabled() == (id != 104)) << id;
    }
    // The condition is never true, so the loop runs for the full 100 milliseconds and pending
    // messages are handled while there is still no window.
    RunUntil(*app_, [] { return false; }, std::chrono::milliseconds(100));
    client_->ShowBearingTimeDisplay();
    client_->ShowClickWaveform();
    RunUntil(*app_, [] { return false; }, std::chrono::milliseconds(100));
    EXPECT_TRUE(windows_->received.empty()) << "nothing reached a window made afterwards";
    EXPECT_EQ(Shown().size(), boxes) << "and nothing was said";
}

TEST_F(CommandTable, PassedOnCommandsAreGreyedWhileTheirWindowLacksThem)
{
    // Replaced before the windows are made, as later changes would not reach their handlers.
    windows_->handles[DisplayKind::BearingTime] = {12, 102};
    windows_->handles[DisplayKind::Waveform] = {};
    client_->ShowBearingTimeDisplay();
    client_->ShowClickWaveform();
    // 122 and 113 are enabled when their window does not exist, yet must be grey when it exists
    // without a handler for them. 12 stays enabled because the display handles it and the current
    // section is not the last.
    const std::vector<std::pair<std::uint32_t, bool>> cases{
        {102, true}, {85, false}, {150, false}, {122, false}, {113, false}, {12, true}};
    // The permissive situation leaves the lack of a handler as the reason for a command to be
    // grey.
    const Situation s = Permissive();
    for (const auto& [id, enabled] : cases)
        EXPECT_EQ(Enabled(id, s), enabled) << id;
}

// A command, the situation to put in place and whether the command must then be enabled.
struct RuleCase {
    std::uint32_t id;
    Situation situation;
    bool enabled;
};

TEST_F(CommandTable, EnablersFollowTheirRulesInEachMode)
{
    // The rules themselves: every command of a later piece gets a handler
    // here, as it will when it is built.
    for (const Route& route : Routes)
        if (route.owner == Owner::Client && !client_->handlesCommand(route.id))
            client_->onCommand(route.id, [] {});

    // The client's enablers decide while a child without these commands is
    // active: the waveform or a trigger window.
    client_->ShowClickWaveform();
    // The bearing/time display is not made here, as it would stay for every case and those with
    // display = false would no longer test its absence.
    client_->ShowTriggerWindows();
    plat::MdiChild* actives[] = {DisplayWindow(DisplayKind::Waveform), DisplayWindow(DisplayKind::FirstLevelTrigger)};
    ASSERT_TRUE(actives[0] && actives[1]);

    // Most rules are shown from both sides, with one condition changed at a time. 12 needs the
    // display and a later section: enabled at 2 of 3, grey at 3, with no section or with no
    // display; 11 is its mirror image. 17 needs the last section, a next file name and not mode 2,
    // and 21 the first section, a previous name and not mode 0. 122 and 112 are enabled even
    // without their window.
    std::vector<RuleCase> cases{
        {12, {.display = true, .section = 2}, true},
        {12, {.display = true, .section = 3}, false},
        {12, {.display = true}, false},
        {12, {.section = 2}, false},
        {11, {.display = true, .section = 2}, true},
        {11, {.display = true, .section = 1}, false},
        {17, {.section = 3, .nextFile = "b.clk"}, true},
        {17, {.section = 2, .nextFile = "b.clk"}, false},
        {17, {.mode = 2, .section = 3, .nextFile = "b.clk"}, false},
        {17, {.section = 3}, false},
        {21, {.section = 1, .previousFile = "a.clk"}, true},
        {21, {.section = 2, .previousFile = "a.clk"}, false},
        {21, {.mode = 0, .section = 1, .previousFile = "a.clk"}, false},
        {51, {}, true},
        {51, {.file = true, .locked = true}, false},
        {51, {.deviceType = 9}, false},
        {52, {.mode = 2}, true},
        {52, {.mode = 0}, true},
        {18, {.mode = 0}, true},
        {18, {.mode = 1}, true},
        {18, {.mode = 2}, false},
        {19, {.mode = 2}, true},
        {87, {}, true},
        {87, {.sampleRate = 0}, false},
        {123, {.display = true}, true},
        {123, {}, false},
        {139, {.mode = 1}, true},
        {139, {.mode = 0}, false},
        {139, {.mode = 2}, false},
        {134, {}, false},
        {134, {.gpsFix = true}, true},
        {134, {.databaseClosed = 0, .gpsTable = true}, true},
        {156, {.wav = true, .display = true}, true},
        {156, {.display = true}, false},
        {156, {.wav = true}, false},
        {152, {.display = true}, true},
        {152, {}, false},
        {122, {}, true},
        {122, {.display = true}, true},
        {112, {}, true},
    };
    // Two cases for each id, with nothing set and with the file open, so the open file alone
    // decides.
    for (std::uint32_t id : {3u, 4u, 5u, 7u, 8u, 10u, 13u, 15u}) {
        cases.push_back({id, {}, false});
        cases.push_back({id, {.file = true}, true});
    }
    // The same pairing for the display. 122 is left out because it does not need one, and 156
    // because it needs the WAV file as well.
    for (std::uint32_t id : {83u, 84u, 85u, 101u, 102u, 103u, 104u, 105u, 106u, 108u, 109u, 110u, 115u, 116u,
                             117u, 118u, 119u, 120u, 150u}) {
        cases.push_back({id, {}, false});
        cases.push_back({id, {.display = true}, true});
    }
    // These need both conditions: the database in use and its closed state at 0. Either one alone
    // leaves them grey.
    for (std::uint32_t id : {20u, 144u, 145u}) {
        cases.push_back({id, {.databaseInUse = true, .databaseClosed = 0}, true});
        cases.push_back({id, {.databaseInUse = true, .databaseClosed = 1}, false});
        cases.push_back({id, {.databaseClosed = 0}, false});
    }
    // Here the closed state alone decides: 0 is enough without the database being in use, and
    // being in use does not help at 2.
    for (std::uint32_t id : {124u, 125u, 126u}) {
        cases.push_back({id, {.databaseClosed = 0}, true});
        cases.push_back({id, {.databaseClosed = 1}, false});
        cases.push_back({id, {.databaseInUse = true, .databaseClosed = 2}, false});
    }
    // The whole list runs once for each active child, since the result must not depend on which of
    // them is in front. Applied makes the child active again after making a display, so the choice
    // holds through all the cases.
    for (plat::MdiChild* active : actives) {
        client_->activate(*active);
        for (const RuleCase& c : cases)
            EXPECT_EQ(Enabled(c.id, c.situation), c.enabled)
                << c.id << " in mode " << c.situation.mode << ", active: " << active->title();
    }
}

// Reads the states the menu starts with, then lets updateCommands run the enablers and checks that
// greying has not cleared a check mark.
TEST_F(CommandTable, InitialMenuStatesAndCheckMarksSurviveTheEnablers)
{
    for (std::uint32_t id : {53u, 54u})
        EXPECT_FALSE(frame_->isCommandEnabled(id)) << id << " starts greyed";
    for (std::uint32_t id : {109u, 114u, 153u})
        EXPECT_TRUE(frame_->isCommandChecked(id)) << id << " starts checked";
    // The waveform is shown last, so the bearing/time display is not the active child and 153 has
    // to be grey at the end.
    client_->ShowBearingTimeDisplay();
    client_->ShowClickWaveform();
    frame_->updateCommands();
    for (std::uint32_t id : {109u, 114u})
        EXPECT_TRUE(frame_->isCommandChecked(id)) << id << " keeps its check mark";
    EXPECT_FALSE(frame_->isCommandEnabled(153)) << "the display is not the active child";
}

// Sends key messages to the client's own window, first without a display and then with one, and
// records what arrives at the plot's pane.
TEST_F(CommandTable, KeysReachTheBearingDisplaysPlotFromTheClient)
{
    const plat::WParam right = 0x27;
    const plat::LParam once = 1;
    // Without the display the keys are taken and dropped.
    EXPECT_EQ(plat::sendMessage(client_->handle(), plat::WM_KEYDOWN, right, once), 0);

    // Made directly and not through the recording services, whose plain children have no plot to
    // receive keys.
    BearingTimeDisplay& display = BearingTimeDisplay::Create(*client_, "Bearing Time Display");
    plat::PaintWindow* pane = display.Plot().Pane();
    ASSERT_NE(pane, nullptr);
    std::vector<std::tuple<std::uint32_t, plat::WParam, plat::LParam>> keys;
    // The loop variable is captured by value, so each handler notes its own message, while keys is
    // shared by reference and must outlive the handlers.
    for (std::uint32_t message : {plat::WM_KEYDOWN, plat::WM_KEYUP})
        pane->onMessage(message, [&keys, message](plat::WParam key, plat::LParam flags) {
            keys.emplace_back(message, key, flags);
            return plat::LResult{0};
        });
    // Differs from the value sent with the key press, so the comparison below also shows that the
    // flags are passed on unchanged.
    const plat::LParam released = 0xC0000001;
    plat::sendMessage(client_->handle(), plat::WM_KEYDOWN, right, once);
    plat::sendMessage(client_->handle(), plat::WM_KEYUP, right, released);
    // The test destroys the display itself, while keys still exists for the handlers that refer to
    // it.
    delete &display;
    // The vectors are compared whole, so an extra key, a lost one or a changed order fails too.
    EXPECT_EQ(keys, (std::vector<std::tuple<std::uint32_t, plat::WParam, plat::LParam>>{
                        {plat::WM_KEYDOWN, right, once}, {plat::WM_KEYUP, right, released}}));
}

} // namespace
