#include "app/SonadexMDIClient.h"

#include "app/FormLaunchers.h"

#include "acquisition/AdcMessages.h"
#include "acquisition/AdcThread.h"
#include "app/CommandLine.h"
#include "app/CommandTable.h"
#include "app/DdeLinks.h"
#include "app/DetectionStatusBar.h"
#include "app/FormLaunchers.h"
#include "app/MainMessages.h"
#include "app/SettingsCommands.h"
#include "app/SettingsCommandsDetection.h"
#include "app/SonadexApp.h"
#include "display/NightDay.h"
#include "identification/IdentificationStart.h"
#include "model/CommandIds.h"
#include "model/ConfigurationName.h"
#include "model/DefaultsFile.h"
#include "model/FixedText.h"
#include "model/OpenFileState.h"
#include "model/SettingsAccessors.h"
#include "model/SettingsBlocks.h"
#include "model/WriteFailure.h"
#include "platform/core/Seams.h"
#include "platform/ui/Frame.h"
#include "session/ClickFileLeftovers.h"
#include "session/EffortDatabase.h"
#include "session/EventDatabase.h"

TSonadexMDIClient* g_MainWindow = nullptr;

namespace {

// Tells the acquisition thread to quit and waits for it without a time-out.
void EndAdcThread()
{
    if (!g_AdcThreadHandle)
        return;
    plat::postThreadMessage(g_AdcThreadHandle->id(), AdcMsgQuit);
    g_AdcThreadHandle->join();
    g_AdcThreadHandle.reset();
}

} // namespace

TSonadexMDIClient::TSonadexMDIClient(TSonadexApp& app) : app_(app)
{
    // The night/day mix-in: the client follows the colour scheme.
    onMessage(AppMsgNightDay, [this](plat::WParam scheme, plat::LParam) {
        return NightDayWindowOnNightDay(handle(), static_cast<int>(scheme));
    });
    plat::postMessage(handle(), AppMsgNightDay, static_cast<plat::WParam>(NightDayScheme()));
    onMessage(MainMsgOpenStartupFile, [this](plat::WParam w, plat::LParam l) { return EvOpenStartupFile(w, l); });
    onMessage(AdcMsgWindow, [this](plat::WParam w, plat::LParam l) { return EvAdcWindow(w, l); });
    InstallFileCommands();
    InstallRunControl();
    InstallDetectorMessages();
    InstallDisplayCommands();
    InstallExternalControl();
    InstallOrderlyEnd();
    InstallDetectionSettingsCommands(*this, handle());
    InstallSettingsCommands(*this, handle());
    InstallCommandTable(*this);

    g_MainWindow = this;
    NewFile = true;
    FileFolder.clear();
    g_AskForFileName = true;
    ClickPlaying = false;
    g_FileLocked = false;
    g_ClickFileFinalName.clear();

    plat::messageBoxes(0, CheckDefaultSettings());
    ReadMixFile();
    g_OutputFolder = FixedText(g_FileOptionParams.folder);
    adcWindow_ = 0;
}

TSonadexMDIClient::~TSonadexMDIClient()
{
    // The event manager lives inside this window and goes before it.
    CloseEventManager();
    CleanupWindow();
    EndDetectionForShutDown();
    // The frame owns the detection status bar and deletes it.
    g_DetectionStatusBar = nullptr;
    // Normally gone since closing was allowed; a window destroyed without
    // asking must not leave the thread running.
    EndAdcThread();
    g_MainWindow = nullptr;
    CloseMatlabEngine();
}

void TSonadexMDIClient::SetupWindow()
{
    plat::FileDialogRequest& files = app_.FileDialogData();
    files.filter = " ()||All Files (*.*)|*.*|";
    files.defaultExtension.clear();
    app_.ShowInputDevice();
    leftoverClickFiles_ = LeftoverClickFiles(g_OutputFolder);
    if (!app_.StartupText().empty() || !app_.StartupNamesLeftOut().empty() || !leftoverClickFiles_.empty())
        plat::postMessage(handle(), MainMsgOpenStartupFile);
    if (StatusDbEnabled(g_StatusDbParams))
        OpenEffortDatabase(handle(), {});

    if (plat::Frame* frame = app_.MainFrame()) {
        const bool highlight = g_DisplayParams.highlightTracked != 0;
        frame->setCommandChecked(CmHighlightTracked, highlight);
    }
    g_AdcThreadHandle = std::make_unique<plat::Thread>();
    const plat::WindowHandle owner = handle();
    g_AdcThreadHandle->start([owner] { AdcThreadProc(owner); }, plat::Thread::Priority::Highest);
    g_AdcThreadId = g_AdcThreadHandle->id();
    InitDde();
    const int colourMode = g_DisplayParams.colourMode;
    const int storage = static_cast<int>(g_EventStorageParams.storage);
    app_.SetColourButtons(colourMode);
    app_.SetStorageButtons(storage);
    CheckLinkMenu();
    // The identification files were read before this window was made.
    TellClickIdFindings();
}

void TSonadexMDIClient::CleanupWindow()
{
    CloseBulkSoundFilesForm();
    CloseWavFile();
}

bool TSonadexMDIClient::canClose()
{
    if (adcWindow_ && g_AdcThreadHandle) {
        if (plat::sendMessage(adcWindow_, AdcMsgQuery, 0, 0) != 0) {
            plat::messageBox(handle(), "ADC is still running", MainWindowTitle());
            return false;
        }
    }
    // What the ending program cannot keep is named, though it was named before.
    NameUnwrittenSettingsFilesAgain();
    if (g_ClickFile && !CloseClickFile())
        return false;
    CloseOfflineDatabase();
    CloseEffortDatabase();
    EndAdcThread();
    return true;
}

void TSonadexMDIClient::UpdateCaption()
{
    std::string caption = MainWindowTitle();
    if (g_ClickFile)
        caption += " - " + g_ClickFileFinalName;
    if (plat::Frame* frame = app_.MainFrame())
        frame->setTitle(caption);
}

plat::LResult TSonadexMDIClient::EvOpenStartupFile(plat::WParam, plat::LParam)
{
    std::string path = app_.StartupText();
    // The start-up text ends with a blank after the last name.
    while (!path.empty() && path.back() == ' ')
        path.pop_back();
    if (!path.empty()) {
        g_ClickFilePath = path;
        OpenClickFile(g_ClickFilePath, true);
        CmArrangeWindows();
    }
    // A name the start-up text could not hold is not opened: told as a file
    // that cannot be opened is.
    for (const std::string& name : app_.StartupNamesLeftOut())
        plat::messageBox(handle(), "Error opening file " + name + ". \nThe command line holds at most " +
                                       std::to_string(StartupTextSize - 1) + " characters of file names.",
                         "File Open");
    OfferLeftoverClickFiles();
    return 0;
}

plat::LResult TSonadexMDIClient::EvAdcWindow(plat::WParam, plat::LParam window)
{
    adcWindow_ = static_cast<plat::WindowHandle>(window);
    return 0;
}
