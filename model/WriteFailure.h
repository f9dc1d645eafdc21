// The boxes that tell of a file the program could not write: settings files
// are named; for the click file the reason is told too, and what becomes of
// the clicks it could not take (they wait in memory for room, see
// OldClick::WaitsForRoom). UnlessWritten: GUI thread; the rest plain values,
// any thread.
#pragma once
#include "platform/core/BoxMessage.h"

#include <cstddef>
#include <filesystem>
#include <string>

// "Unable to write to <path>", caption "File Error", and on a line of its
// own the reason when error (an errno value) is given.
plat::BoxMessage UnableToWrite(const std::filesystem::path& path, int error = 0);
// A settings file written or not: the box above when it was not, once while
// it stays so (none again until a write of it has gone through).
plat::BoxMessages UnlessWritten(bool written, const std::filesystem::path& path, int error = 0);
// The box about a settings file that could not be written, unless the user
// was told already that it, or its whole folder, cannot be written and no
// write of it has gone through since.
plat::BoxMessages TellOnce(const std::filesystem::path& path, plat::BoxMessage box);
// The user was told in a box of its own that path cannot be written (a
// folder: no file in it can): it is not told again until a write of it, or
// of a file in the folder, has gone through.
void ToldUnwritable(const std::filesystem::path& path);
// A write of the settings file at path went through.
void WrittenAgain(const std::filesystem::path& path);
// The program is ending: each settings file it then cannot write is named
// again, once, also when it was named earlier in the run.
void NameUnwrittenSettingsFilesAgain();

// The reason of a failed write, error an errno value ("No space left on
// device", "Disk quota exceeded", "Input/output error", ...).
std::string WriteErrorText(int error);
// Why the file at path could not be written: as above, but a file whose
// folder is missing because the folder could not be made (its nearest
// folder that exists cannot be written) has that folder's reason, not "No
// such file or directory". Makes nothing.
std::string WriteErrorText(const std::filesystem::path& path, int error);

// The click file at path could not take a click (error: errno of the failed
// write). At the run's stop (waiting 0) the box says the run has stopped;
// later it says how many clicks still wait.
plat::BoxMessage ClicksWaitingForRoom(const std::string& path, int error, std::size_t waiting);
// The same when no click waits, only the start of the section that could
// not begin in the file.
plat::BoxMessage SectionStartWaitingForRoom(const std::string& path, int error);
