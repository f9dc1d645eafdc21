// Settings commands of the MDI client: the mixer and recorder command lines
// of "mixfile.dat", the check marks of the click-linking items and the
// commands of SettingsCommands.h.
#include "app/SettingsCommands.h"

#include "acquisition/windows/InputDeviceDialog.h"
#include "model/ApplicationMode.h"
#include "app/FileOptionPages.h"
#include "app/Navigate.h"
#include "app/RestoreDefaults.h"
#include "app/SectionRetimeDialogs.h"
#include "app/SonadexApp.h"
#include "app/SonadexMDIClient.h"
#include "app/WavLocationForm.h"
#include "display/PlaybackSettings.h"
#include "model/CommandIds.h"
#include "model/FixedText.h"
#include "model/OpenFileState.h"
#include "model/SettingsAccessors.h"
#include "model/SettingsBlocks.h"
#include "platform/core/MessageCore.h"
#include "platform/core/Seams.h"
#include "platform/files/BoundedLine.h"
#include "platform/files/SettingsFolder.h"
#include "platform/system/CommandLine.h"
#include "platform/ui/CommandTarget.h"
#include "platform/ui/Frame.h"
#include "platform/ui/PropertySheet.h"

#include <array>
#include <cstdio>
#include <cstring>
#include <fstream>

namespace {

constexpr std::size_t MaxCommandLine = 79;

// One line of the file without its line end, at most MaxCommandLine long.
bool ReadCommandLine(std::istream& file, std::string& out)
{
    // An empty line counts as a failure, although out has then already been written.
    return plat::readBoundedLine(file, out, MaxCommandLine) && !out.empty();
}

} // namespace

bool TSonadexMDIClient::ReadMixFile()
{
    std::ifstream file(MixFilePath(), std::ios::binary);
    // Without the file both commands keep the values they had.
    if (!file)
        return false;
    // Both lines are read before the results are combined. With the two calls joined by &&, a
    // blank mixer line would leave the recorder line unread.
    const bool mixer = ReadCommandLine(file, mixerCommand_);
    const bool recorder = ReadCommandLine(file, recorderCommand_);
    return mixer && recorder;
}

void TSonadexMDIClient::CheckLinkMenu()
{
    plat::Frame* frame = app_.MainFrame();
    if (!frame)
        return;
    // Linking modes 0..3 and the items that show them.
    constexpr std::array<std::uint32_t, 4> ItemOfMode{
        CmLinkCodasId, CmLinkNothingId, CmLinkSingleTrainsId, CmLinkMultipleTrainsId};
    // Each item is set or cleared in turn, so the previous check mark goes away by itself; a mode
    // outside 0 to 3 leaves all four unchecked.
    const int mode = g_DisplayParams.clickLinking;
    for (std::size_t m = 0; m < ItemOfMode.size(); ++m)
        frame->setCommandChecked(ItemOfMode[m], static_cast<int>(m) == mode);
}

namespace {

bool Busy() { return IsBusyMode(plat::applicationMode()); }

void ShowInputDevice()
{
    if (g_App)
        g_App->ShowInputDevice();
}

std::string WavName() { return FixedText(g_WavInputName.name); }

} // namespace

bool InputNeedsNewFile(const InputChoice& before, const InputChoice& after)
{
    // A changed type or number decides at once. With the same WAV device, an empty earlier name,
    // meaning that no WAV file was open, differs from whatever name is set now, so that also asks
    // for a new file.
    if (after.type != before.type || after.number != before.number)
        return true;
    return IsWavInput(after.type) && after.wavName != before.wavName;
}

void CmInputDevice(plat::WindowHandle client)
{
    if (Busy())
        return;
    // The WAV name counts only when a WAV file was open before.
    const InputChoice before{g_InputDeviceParams.deviceType, g_InputDeviceParams.deviceNumber,
                             g_WavFile ? WavName() : std::string()};
    // The dialog's result is not used. The choice is read from the globals on both sides of this
    // call, so before has to be copied first.
    RunInputDeviceDialog(client);
    ShowInputDevice();
    const InputChoice after{g_InputDeviceParams.deviceType, g_InputDeviceParams.deviceNumber, WavName()};
    // A new file only replaces one that is open and not locked; with no click file open, a changed
    // input has no further effect here.
    if (g_ClickFile && !g_FileLocked && g_MainWindow && InputNeedsNewFile(before, after))
        g_MainWindow->CmFileNew();
}

void CmClickFileOptions(plat::WindowHandle client)
{
    {
        // The inner block ends the life of the sheet and its pages before the folder is read
        // below.
        plat::PropertySheet sheet("Options", client);
        FileOptDlg fileOptions(client);
        AutoFileDialog autoFiles(client);
        sheet.addPage(fileOptions);
        sheet.addPage(autoFiles);
        sheet.execute();
    }
    // The output folder is a separate copy of the one in the options record, so it is refreshed
    // here, whatever way the sheet was closed.
    g_OutputFolder = FixedText(g_FileOptionParams.folder);
}

void CmWavFileOptions(plat::WindowHandle client)
{
    if (!ShowWavFileLocation(client))
        return;
    // A WAV file that is already open stays open. Otherwise a name must be set and FindWavFile
    // must succeed before the file is opened.
    if (!g_WavFile && !WavName().empty() && g_MainWindow && g_MainWindow->FindWavFile())
        g_MainWindow->OpenWavFile();
}

void CmFilterClicks()
{
    plat::Frame* frame = g_App ? g_App->MainFrame() : nullptr;
    // With a frame, the menu's check mark is the state that is toggled: a checked item gives false
    // and stores 0. Without a frame the stored flag is inverted instead.
    const bool on = frame ? !frame->isCommandChecked(CmFilterClicksId) : g_PlaybackParams.filterClicks == 0;
    if (frame)
        frame->setCommandChecked(CmFilterClicksId, on);
    g_PlaybackParams.filterClicks = on ? 1 : 0;
    // This takes no argument, so the new flag must be in g_PlaybackParams before the call.
    StorePlaybackInSections();
}

void CmClickColours(plat::WindowHandle client, unsigned id)
{
    // The mode is the distance from the first colour item, 0 for CmClickColoursSingleId, so the
    // colour ids must stay consecutive and in the order of the modes.
    g_DisplayParams.colourMode = static_cast<std::uint8_t>(id - CmClickColoursSingleId);
    if (g_App)
        g_App->SetColourButtons(g_DisplayParams.colourMode);
    // The redraw is posted, not called, so it runs after this handler has returned and sees the
    // new mode.
    plat::postMessage(client, plat::WM_COMMAND, CmReDraw, 0);
}

void CmClickLinking(plat::WindowHandle client, unsigned id)
{
    // Link Nothing .. Link multiple trains and the linking mode each stands for.
    constexpr std::array<std::uint8_t, 4> ModeOfItem{1, 0, 2, 3};
    // The index is not checked, so id must lie between CmLinkNothingId and CmLinkMultipleTrainsId.
    // CmLinkNothingId gives index 0 and mode 1; the next id gives index 1 and mode 0. This table
    // and ItemOfMode in CheckLinkMenu are inverses and must change together.
    g_DisplayParams.clickLinking = ModeOfItem[id - CmLinkNothingId];
    if (g_MainWindow)
        g_MainWindow->CheckLinkMenu();
    plat::postMessage(client, plat::WM_COMMAND, CmReDraw, 0);
}

bool StartCommandLine(plat::WindowHandle owner, const std::string& commandLine)
{
    // An empty text and one of only blanks and tabs both end here, before an attempt to start
    // anything.
    if (commandLine.find_first_not_of(" \t") == std::string::npos) {
        plat::messageBox(owner, "Can't Execute: no program is set for this command in mixfile.dat", "Error");
        return false;
    }
    if (plat::startCommandLine(commandLine))
        return true;
    // The prefix takes 15 characters and the terminator one, so 32 spare places are enough for a
    // command of whatever length: 79 characters need 95 of 111.
    std::vector<char> text(commandLine.size() + 32);
    std::snprintf(text.data(), text.size(), "Can't Execute: %s", commandLine.c_str());
    plat::messageBox(owner, text.data(), "Error");
    return false;
}

std::filesystem::path MixFilePath() { return plat::settingsFile("mixfile.dat"); }

bool WriteMixFile(const std::string& mixer, const std::string& recorder)
{
    std::ofstream file(MixFilePath(), std::ios::trunc);
    file << mixer << '\n' << recorder << '\n';
    // The explicit flush brings out write errors that would otherwise appear only when the stream
    // is destroyed, too late for the result. A failed open ends here as false too, since the
    // stream is then already in a failed state.
    return static_cast<bool>(file.flush());
}

void InstallSettingsCommands(plat::CommandTarget& table, plat::WindowHandle client)
{
    table.onCommand(CmInputDeviceId, [client] { CmInputDevice(client); });
    table.onCommand(CmClickFileOptionsId, [client] { CmClickFileOptions(client); });
    table.onCommand(CmWavFileOptionsId, [client] { CmWavFileOptions(client); });
    // CmFilterClicks does not test for a busy mode itself, so the test is made here; the recorder
    // command below does the same, while the mixer can be started at any time.
    table.onCommand(CmFilterClicksId, [] {
        if (!Busy())
            CmFilterClicks();
    });
    // Both loops rely on consecutive ids. Each handler keeps its own copy of id, because the loop
    // variable is gone by the time the command arrives.
    for (unsigned id = CmClickColoursSingleId; id <= CmClickColoursLinkedId; ++id)
        table.onCommand(id, [client, id] { CmClickColours(client, id); });
    for (unsigned id = CmLinkNothingId; id <= CmLinkMultipleTrainsId; ++id)
        table.onCommand(id, [client, id] { CmClickLinking(client, id); });
    table.onCommand(CmMixerId, [client] {
        if (g_MainWindow)
            StartCommandLine(client, g_MainWindow->MixerCommand());
    });
    table.onCommand(CmRecorderId, [client] {
        if (!Busy() && g_MainWindow)
            StartCommandLine(client, g_MainWindow->RecorderCommand());
    });
    table.onCommand(CmRestoreSpermWhaleId, [client] { CmRestoreSpermWhale(client); });
    table.onCommand(CmRestorePorpoiseId, [client] { CmRestorePorpoise(client); });
    table.onCommand(CmSectionsId, [client] { CmSections(client); });
    table.onCommand(CmSetSectionTimesId, [client] { CmSetSectionTimes(client); });
}
