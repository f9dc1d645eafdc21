// The MDI client's settings commands besides the detector's dialogs: the
// input device (a new click file when the input changes), the click-file
// options sheet, the WAV location form, "&Filter Clicks", the click
// colours and linking, the mixer and recorder programs of "mixfile.dat",
// the two restore-defaults commands and the section dialogs.
//
// Commands whose dialogs or forms are not part of the program yet get no
// handler here, so their menu items stay greyed.
//
// Threads: GUI thread only.
#pragma once
#include "platform/core/Message.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace plat {
class CommandTarget;
}

// The input before and after the input-device dialog.
struct InputChoice {
    std::uint32_t type = 0, number = 0;
    std::string wavName;   // WavInputName; before the dialog only when a WAV file was open
};
// A new click file follows a new device type or number, or for WAV input
// (types 2 and 4) a different WAV file.
bool InputNeedsNewFile(const InputChoice& before, const InputChoice& after);
// Runs the input-device dialog; an open, unlocked click file is followed by
// a new one when InputNeedsNewFile says so.
void CmInputDevice(plat::WindowHandle client);
void CmClickFileOptions(plat::WindowHandle client);
void CmWavFileOptions(plat::WindowHandle client);
void CmFilterClicks();
void CmClickColours(plat::WindowHandle client, unsigned id);
void CmClickLinking(plat::WindowHandle client, unsigned id);
// Starts a command line as the user would type it; false (after "Can't
// Execute: %s" / "Error") when it cannot be started, also when it is empty.
bool StartCommandLine(plat::WindowHandle owner, const std::string& commandLine);
// Writes "mixfile.dat": the mixer line, then the recorder line; false when
// it could not be written.
bool WriteMixFile(const std::string& mixer, const std::string& recorder);
std::filesystem::path MixFilePath();

// Puts the commands into the client's command table.
void InstallSettingsCommands(plat::CommandTarget& table, plat::WindowHandle client);
