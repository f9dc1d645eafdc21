/*
 * Runs the program from construction to shut-down: the constructor installs the hooks and
 * commands, InitInstance builds the frame and client, and TermInstance takes them down again.
 * frame_ and client_ are plain pointers to windows the application base owns; they are null
 * outside that span, so the methods that show texts test them first. A mode change goes through
 * SetMode, which stores, publishes and shows the mode, posts it to the monitoring program and may
 * tell the client that a run ended. Device, section and GPS data end as gadget texts on the tool
 * bar and status bar.
 */
#include "app/SonadexApp.h"

#include "acquisition/CbLibrary.h"
#include "acquisition/windows/InputDeviceName.h"
#include "acquisition/PipeSettings.h"
#include "acquisition/PublishedMode.h"
#include "app/ProgramShellImpl.h"
#include "display/NightDay.h"
#include "model/ApplicationMode.h"
#include "app/DdeLinks.h"
#include "app/MainMessages.h"
#include "app/NmeaStatusText.h"
#include "app/ProgressInfo.h"
#include "app/SessionWindows.h"
#include "app/SonadexAboutDlg.h"
#include "app/SonadexMDIClient.h"
#include "app/StatusTexts.h"
#include "model/ClickFileScan.h"
#include "model/CommandIds.h"
#include "model/ConfigurationName.h"
#include "model/DefaultsFile.h"
#include "model/OpenFileState.h"
#include "model/SectionPoint.h"
#include "model/SettingsBlocks.h"
#include "model/WriteFailure.h"
#include "platform/core/Seams.h"
#include "platform/files/SettingsFolder.h"
#include "platform/ipc/RegisteredMessage.h"
#include "platform/ipc/RemoteWindow.h"
#include "platform/ui/DisplayLossWatch.h"
#include "platform/ui/EndSignalWatch.h"
#include "platform/system/Programs.h"
#include "platform/ui/MdiClient.h"
#include "platform/ui/StandardCommands.h"
#include "platform/ui/StatusBar.h"
#include "platform/ui/ToolBar.h"
#include "resources/Icons.h"
#include "resources/MainMenu.h"
#include "resources/StringTable.h"
#include "resources/ToolsToolBar.h"

#include <filesystem>

TSonadexApp* g_App = nullptr;
// Stays 0 until the constructor registers the message, which comes before InitMainWindow makes its
// SetMode call.
std::uint32_t g_DetectorStatusMessage = 0;
const std::uint32_t g_MruFileMessage = plat::registerWindowMessage("MRUFILEMESSAGE");

namespace {

constexpr std::size_t RecentFileCount = 10;

} // namespace

plat::ShowCommand TSonadexApp::FrameShowCommand(plat::ShowCommand started)
{
    // These two come back unchanged; any other value, Normal for example, gives Maximized.
    if (started == plat::ShowCommand::Hide || started == plat::ShowCommand::MinNoActive)
        return started;
    return plat::ShowCommand::Maximized;
}

TSonadexApp::TSonadexApp(int argc, char** argv, const std::string& startupText, plat::ShowCommand started)
    : plat::Application(argc, argv, MainWindowTitle()),
      startupText_(startupText),
      started_(started),
      recentFiles_(IniFileName(), RecentFileCount)
{
    NightDayInit();
    InstallProgressInfo();
    InstallSessionWindows();
    InstallProgramShell();
    InstallScanModeSetter([this](int mode) { SetMode(mode); });
    LoadCbw();
    // Made before anything can call SetGpsInfo or CurrentFix, which both dereference it without a
    // test.
    currentFix_ = std::make_unique<GPSINFO>();
    ReadNmeaServerPath();
    RegisterPipeMessages();
    // No frame exists yet, so the ShowInputDevice call inside returns at once; the device name
    // first appears when BuildToolBar runs.
    CheckPipeInput();
    g_App = this;
    // The function captures this, so the destructor has to take it out again.
    plat::installApplicationMode([this] { return static_cast<int>(mode_); });
    g_DetectorStatusMessage = plat::registerWindowMessage("DetectorStatusMessage");

    onCommand(CmHelpContentsId, [this] { CmHelpContents(); });
    onCommand(CmHelpUsingId, [this] { CmHelpUsing(); });
    onCommand(CmAboutId, [this] { CmAbout(); });
    onCommand(CmDockToolBarId, [this] { CmDockToolBar(); });
    // A recent file chosen in the File menu: its entry number goes to the
    // main window as "MRUFILEMESSAGE".
    for (std::uint32_t id = CmMruFirstId; id <= CmMruLastId; ++id)
        onCommand(id, [this, id] {
            // The handler sends the offset from the first id: CmMruFirstId + 2 arrives at
            // EvMruFile as entry 2.
            if (frame_)
                plat::sendMessage(frame_->handle(), g_MruFileMessage, id - CmMruFirstId);
        });
    onCommand(CmNight, [] { BroadcastNight(); });
    onCommand(CmDay, [] { BroadcastDay(); });
}

TSonadexApp::~TSonadexApp()
{
    // After a normal Run this is the second call; it finds the watches and window pointers already
    // gone.
    TermInstance();
    UnloadCbw();
    currentFix_.reset();
    // The monitoring program hears of the shut-down.
    SetMode(ModeShutDown);
    // Comes after the last SetMode and before mode_ goes, as the installed function reads mode_
    // through this object.
    plat::installApplicationMode(nullptr);
    if (g_App == this)
        g_App = nullptr;
}

void TSonadexApp::InitInstance()
{
    InitMainWindow();
    // Needs the client_ that InitMainWindow has just set, and the frame, whose gadgets and check
    // marks the set-up fills.
    client_->SetupWindow();
    // Signals reach the client as a message, so its handle must exist first.
    endSignals_ = std::make_unique<plat::EndSignalWatch>(client_->handle(), MainMsgEndSignal);
    // Without a display the end cannot wait for the loop: it runs at once,
    // and what the application's destructor would tell is told now.
    displayLoss_ = std::make_unique<plat::DisplayLossWatch>(DisplayLostExitCode, [this] {
        if (client_)
            client_->EndWithoutDisplay(DisplayLostExitCode);
        TermInstance();
        SetMode(ModeShutDown);
    });
}

int TSonadexApp::Run()
{
    InitInstance();
    const int result = run();
    // Taking the windows down here lets their clean-up run while the application object is still
    // whole; the destructor's call covers an end that did not pass through Run.
    TermInstance();
    return result;
}

void TSonadexApp::TermInstance()
{
    // A signal from here on ends the program at once: what it would keep
    // is kept already.
    endSignals_.reset();
    displayLoss_.reset();
    // The windows go first, while the application is whole; from here on
    // nothing is shown in them.
    frame_ = nullptr;
    client_ = nullptr;
    // Releases the frame and with it the client. Calls that come back from their clean-up find
    // frame_ and client_ null and skip the windows.
    setMainWindow(nullptr);
}

void TSonadexApp::InitMainWindow()
{
    setIcon(res::icons::Program);
    auto client = std::make_unique<TSonadexMDIClient>(*this);
    // The plain pointer is taken before ownership moves into the frame; the same holds for frame_
    // below, whose owner becomes the application at setMainWindow.
    client_ = client.get();
    auto frame = std::make_unique<plat::Frame>(name(), std::move(client), "VelmoraClickFrame");
    frame_ = frame.get();
    frame->show(FrameShowCommand(started_));
    frame->setMenu(res::MainMenu());
    frame->setAccelerators(res::MainAccelerators());
    frame->setHintLookup([](std::uint32_t id) { return std::string(res::LoadString(id).value_or("")); });
    // Follows setMenu, because the entries are put into that menu.
    ShowRecentFiles();

    // Messages meant for the application arrive at its main window.
    frame->onMessage(AppMsgNmeaStatus, [this](plat::WParam status, plat::LParam) -> plat::LResult {
        EvNmeaStatus(static_cast<std::uint32_t>(status));
        return 0;
    });
    frame->onMessage(AppMsgNightDay, [this](plat::WParam scheme, plat::LParam lParam) -> plat::LResult {
        // The application takes over the scheme before the client hears of it, and the client's
        // result answers the message.
        ApplyNightDayScheme(static_cast<int>(scheme));
        return plat::sendMessage(client_->handle(), AppMsgNightDay, scheme, lParam);
    });
    frame->onMessage(g_MruFileMessage, [this](plat::WParam entry, plat::LParam) -> plat::LResult {
        EvMruFile(entry);
        return 0;
    });

    // Relies on frame_ being set already: the texts written inside go through it and would be
    // skipped while it is null.
    BuildToolBar(*frame);
    plat::StatusBar& status = frame->statusBar();
    status.addTextGadget(GpsGadgetId, 15);
    status.addTextGadget(NmeaGadgetId, 16);
    setMainWindow(std::move(frame));
    // Comes last, so that the status bar is there to show the first mode text.
    SetMode(ModeIdle);
}

void TSonadexApp::BuildToolBar(plat::Frame& frame)
{
    toolBar_ = &frame.addToolBar("Tools", res::ToolsToolBar(), 10);
    toolBar_->setText(res::InputDeviceGadgetId, "Input device");
    ShowSectionCount();
    toolBar_->dockAtTop();
}

void TSonadexApp::SetMode(std::int32_t mode)
{
    // Worked out before mode_ is overwritten. Leaving ModeAnalysingRawData for another busy mode
    // does not count as the end of a run, and neither does a change between two other modes.
    const bool runEnded = mode_ == ModeAnalysingRawData && !IsBusyMode(mode);
    mode_ = mode;
    PublishApplicationMode(mode);
    ShowModeText();
    // The window is looked up at every change, so the other program may start or end at any time;
    // without it the post is left out.
    if (auto marovane = plat::findWindowAnyProcess("", "Marovane"))
        plat::postRemote(*marovane, g_DetectorStatusMessage, 4, mode);
    // Told last, so that RunEnded already finds the new mode in force. During shut-down client_ is
    // null and nothing is told.
    if (runEnded && client_)
        client_->RunEnded();
}

bool TSonadexApp::IsBusy() const { return IsBusyMode(mode_); }

void TSonadexApp::ShowModeText()
{
    if (!frame_)
        return;
    const std::uint32_t rate = g_PlaybackParams.rate;
    frame_->statusBar().setMessage(ModeText(mode_, rate));
}

bool TSonadexApp::OpenHelpFile()
{
    const std::filesystem::path help = plat::settingsFile(HelpFileName);
    // With an error code the test does not throw; a path that cannot be examined counts as help
    // not installed.
    std::error_code error;
    if (std::filesystem::is_regular_file(help, error))
        return plat::shellOpen(help.string());
    plat::messageBox(frame_ ? frame_->handle() : 0, "Help is not installed", name(),
                     plat::MB_OK | plat::MB_ICONINFORMATION);
    return false;
}

// There are no help topics: every context opens the help file itself.
void TSonadexApp::ShowHelp(int) { OpenHelpFile(); }

void TSonadexApp::CmHelpContents() { helpOpened_ = OpenHelpFile(); }

void TSonadexApp::CmHelpUsing() { helpOpened_ = OpenHelpFile(); }

void TSonadexApp::CmAbout()
{
    TSonadexAboutDlg dialog(frame_ ? frame_->handle() : 0, res::ProgramVersionInfo());
    dialog.execute();
}

// Leaves the list alone in ModeOutputtingData. Otherwise Add returns 0 on success, and any other
// value goes into the message about the settings file; the menu is rebuilt in both cases.
void TSonadexApp::SaveMruChoice(const std::string& fileName)
{
    if (mode_ != ModeOutputtingData) {
        const int error = recentFiles_.Add(fileName);
        plat::messageBoxes(0, UnlessWritten(error == 0, recentFiles_.IniPath(), error));
        ShowRecentFiles();
    }
}

void TSonadexApp::ShowRecentFiles()
{
    if (frame_)
        frame_->setMenuGroup(CmMruFirstId, CmMruLastId, plat::CmExit, recentFiles_.MenuTexts());
}

void TSonadexApp::EvMruFile(std::size_t entry)
{
    // The name is cut to 260 characters; an entry without a text opens nothing.
    std::string fileName = recentFiles_.GetMenuText(entry).substr(0, 260);
    if (!fileName.empty() && client_)
        client_->OpenClickFile(fileName, true);
}

void TSonadexApp::CmDockToolBar()
{
    if (toolBar_)
        toolBar_->dockAtTop();
}

// Storage 1 checks the click file command and 2 the database command; any other value clears both
// marks.
void TSonadexApp::SetStorageButtons(int storage)
{
    if (!frame_)
        return;
    frame_->setCommandChecked(CmStoreEventsInClkFileId, storage == 1);
    frame_->setCommandChecked(CmStoreEventsInDatabaseId, storage == 2);
}

// The three commands act as one choice: scheme 1 checks the type colours and clears the other two,
// and a value outside 0 to 2 clears all three.
void TSonadexApp::SetColourButtons(int scheme)
{
    if (!frame_)
        return;
    frame_->setCommandChecked(CmClickColoursSingleId, scheme == 0);
    frame_->setCommandChecked(CmClickColoursTypeId, scheme == 1);
    frame_->setCommandChecked(CmClickColoursLinkedId, scheme == 2);
}

void TSonadexApp::ShowSectionCount()
{
    if (!frame_)
        return;
    // Without a current section the number passed is 0, next to the full count of sections.
    frame_->setGadgetText(res::SectionCountGadgetId,
                                SectionCountText(g_CurrentSection ? static_cast<int>(g_CurrentSection->number) : 0,
                                                 static_cast<int>(SectionCount())));
    ShowInputDevice();
}

void TSonadexApp::ShowInputDevice()
{
    if (!frame_)
        return;
    std::uint32_t type = g_InputDeviceParams.deviceType;
    std::uint32_t number = g_InputDeviceParams.deviceNumber;
    // For device type 6 the name comes from the device type in the pipe settings, always with
    // number 0; the sample rate is still that of the input wave format.
    const bool external = type == 6;
    if (external) {
        type = g_PipeSettings.deviceType;
        number = 0;
    }
    std::string name;
    GetInputDeviceName(static_cast<int>(type), static_cast<int>(number), name, 128);
    const std::uint32_t rate = g_InputWaveFormat.samplesPerSec;
    frame_->setGadgetText(res::InputDeviceGadgetId, InputDeviceText(name, rate, external));
}

// A null fix changes only the texts: the last stored fix stays, and CurrentFix keeps returning it.
// A new fix is stored even while there is no frame to show it.
void TSonadexApp::SetGpsInfo(const GPSINFO* fix)
{
    if (fix)
        *currentFix_ = *fix;
    auto [position, heading] = GpsGadgetTexts(fix ? currentFix_.get() : nullptr);
    if (!frame_)
        return;
    frame_->setGadgetText(GpsGadgetId, position);
    frame_->setGadgetText(NmeaGadgetId, heading);
}

// Writes to the same two gadgets as SetGpsInfo, so whichever was called last is what the user
// sees.
void TSonadexApp::EvNmeaStatus(std::uint32_t status)
{
    if (!frame_)
        return;
    NmeaStatusText text = NmeaStatusTexts(status);
    frame_->setGadgetText(GpsGadgetId, text.source);
    frame_->setGadgetText(NmeaGadgetId, text.state);
}

// Runs at construction and again whenever new pipe settings are announced. The settings are read
// each time, but the input format is taken from them only for device type 6.
void TSonadexApp::CheckPipeInput()
{
    ReadPipeSettings();
    if (g_InputDeviceParams.deviceType != 6)
        return;
    g_InputWaveFormat.samplesPerSec = g_PipeSettings.BytesPerSecond();
    g_InputDeviceParams.bits = static_cast<std::int16_t>(g_PipeSettings.bits);
    plat::messageBoxes(0, SaveDefaultSettingsOrTell(0x21));
    ShowInputDevice();
    if (g_PipeSettings.CountEnabledChannels() != 2)
        plat::messageBox(0, "Wrong Number of Channels for Velmora Click", "Error - Can't Start", plat::MB_ICONSTOP);
}

void TSonadexApp::PumpWaitingMessages() { pumpMessages(); }

bool TSonadexApp::canClose()
{
    // The desktop viewer of the help file is a program of its own: nothing
    // to close when help was opened.
    return plat::Application::canClose();
}

bool TSonadexApp::processAppMsg(const plat::Message& message)
{
    // The number is tested against 0 first, since an unregistered message would otherwise match
    // any message with id 0.
    if (PipeMsgNewSettings != 0 && message.id == PipeMsgNewSettings)
        CheckPipeInput();
    // The pipe message passes through the context-help filter too; the filter's answer is the
    // result for every message.
    return contextHelp_.Filter(message);
}
