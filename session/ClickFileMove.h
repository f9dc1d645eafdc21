// A click file taking its final name: a rename where both names lie on one
// file system. Across file systems (a USB disk, a share) a rename cannot
// go, so the file is copied whole to a hidden name beside the final one,
// flushed, checked byte for byte against the original, renamed to the
// final name there, and only once that name is on the disk too is the
// original removed: the final name holds the whole file or nothing, and
// the original stays until the copy is known to be safe.
//
// A copy cut short (the program killed while it copied) leaves its hidden
// file; the next move into that folder removes it, as does the start of
// the program for the folder of new files.
//
// Threads: any thread (they look at the file system only).
#pragma once
#include <string>

struct ClickFileMove {
    int error = 0;          // 0 when moved, else an errno value (EEXIST: the target exists)
    bool copied = false;    // the file went across file systems (a new file under the final name)
};

// Moves oldName to target. A file of the target's name stays unless
// replace is set (the user agreed to lose it), and then it is replaced
// only by the whole moved file, never removed before.
ClickFileMove MoveClickFile(const std::string& oldName, const std::string& target, bool replace = false);

// The message for a move that failed: the rename's texts (RenameErrorText),
// or for a copy across file systems its reason.
std::string MoveErrorText(const ClickFileMove& move, const std::string& oldName, const std::string& target);

// Removes the hidden files that copies into the folder left unfinished
// (".NAME.clk.partXXXXXX", held by no copy under way).
void RemoveUnfinishedCopies(const std::string& folder);
