// A click file taking its final name, without ever replacing a file: a
// rename where both names lie on one file system. Across file systems (a
// USB disk, a share) a rename cannot go, so the file is copied whole to a
// hidden name beside the final one, checked byte for byte against the
// original, renamed to the final name there, and only then is the original
// removed: the final name holds the whole file or nothing.
//
// Threads: any thread (they look at the file system only).
#pragma once
#include <string>

struct ClickFileMove {
    int error = 0;          // 0 when moved, else an errno value (EEXIST: the target exists)
    bool copied = false;    // the file went across file systems (a new file under the final name)
};

ClickFileMove MoveClickFile(const std::string& oldName, const std::string& target);

// The message for a move that failed: the rename's texts (RenameErrorText),
// or for a copy across file systems its reason.
std::string MoveErrorText(const ClickFileMove& move, const std::string& oldName, const std::string& target);
