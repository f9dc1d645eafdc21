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
// The program is ending: each settings file it then cannot write is named
// again, once, also when it was named earlier in the run.
void NameUnwrittenSettingsFilesAgain();

// The reason of a failed write, error an errno value ("No space left on
// device", "Disk quota exceeded", "Input/output error", ...).
std::string WriteErrorText(int error);

// The click file at path could not take a click (error: errno of the failed
// write). At the run's stop (waiting 0) the box says the run has stopped;
// later it says how many clicks still wait.
plat::BoxMessage ClicksWaitingForRoom(const std::string& path, int error, std::size_t waiting);
// The same when no click waits, only the start of the section that could
// not begin in the file.
plat::BoxMessage SectionStartWaitingForRoom(const std::string& path, int error);
