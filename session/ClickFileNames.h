// Names of click files: the temporary name of a new file, the final names
// made of initials and date, of date and time, or of the WAV file's name,
// the letter suffixes that keep names unique, and the texts of a failed
// rename.
//
// Threads: any thread (they look at the file system only).
#pragma once
#include "platform/core/Clock.h"

#include <string>

// "noname%2.2d.clk" in the folder with the smallest number whose file does
// not exist (noname00.clk, noname01.clk, ... noname100.clk).
std::string TemporaryClickFileName(const std::string& folder);
// True for a name TemporaryClickFileName makes ("noname" and digits).
bool IsTemporaryClickFileName(const std::string& name);
// The two suffix letters of try n (0 AA, 1 AB, ... 26 BA ...).
std::string SuffixLetters(int n);
// folder/stem + letters + ".clk" with the first letters whose file does not
// exist; with bareFirst the stem alone is tried first. Empty when all
// 676 suffixes are taken.
std::string FreeSuffixedName(const std::string& folder, const std::string& stem, bool bareFirst);
// The same for a full path ending in ".clk" (any letter case): the path
// itself when free, else the first free one with a suffix before ".clk".
std::string FreeClickFileName(const std::string& path);
// "%s%2.2d%2.2d%2.2d": initials and date, the stem of a dated name.
std::string DateStem(const std::string& initials, const plat::SystemTime& date);
// "%s/%s_%2.2d%2.2d%2.2d_%2.2d%2.2d%2.2d.clk": a name from date and time.
std::string DateTimeFileName(const std::string& folder, const std::string& initials, const plat::SystemTime& time);
// The WAV file's name without folder, up to its first dot.
std::string WavStem(const std::string& wavPath);
// True for a name ending in ".clk" in any letter case.
bool IsClickFileName(const std::string& name);

// The message shown when renaming old to target failed with errno.
std::string RenameErrorText(int error, const std::string& oldName, const std::string& target);
// Renames without ever replacing an existing file; 0 or an errno value
// (EEXIST when the target exists).
int RenameNoReplace(const std::string& oldName, const std::string& target);
// Renames, a file of the target's name replaced in the same step (it is
// never missing meanwhile); 0 or an errno value.
int RenameReplacing(const std::string& oldName, const std::string& target);
