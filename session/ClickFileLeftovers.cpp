/*
 * Lists a folder's temporary click files that hold more than a header and whose lock can be taken,
 * after unfinished copies have been removed.
 */
#include "session/ClickFileLeftovers.h"

#include "model/SettingsBlocks.h"
#include "session/ClickFileLock.h"
#include "session/ClickFileMove.h"
#include "session/ClickFileNames.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

std::vector<std::string> LeftoverClickFiles(const std::string& folder)
{
    RemoveUnfinishedCopies(folder);
    std::vector<std::string> left;
    std::error_code error;
    // An error ends the walk without a report: an unreadable folder gives an empty list, and a
    // later failure keeps the paths found so far.
    for (fs::directory_iterator entry(folder, error), end; !error && entry != end; entry.increment(error)) {
        const std::string path = entry->path().string();
        // Kept apart from error, so that trouble with one file skips that file and does not end
        // the walk.
        std::error_code failed;
        if (!IsTemporaryClickFileName(entry->path().filename().string()) ||
            !fs::is_regular_file(fs::symlink_status(path, failed)))
            continue;
        // A file of its header alone holds nothing.
        const std::uintmax_t bytes = fs::file_size(path, failed);
        if (failed || bytes <= sizeof(ClickFileHeader))
            continue;
        // A file a program holds is a run still under way.
        if (ClickFileLock free; free.acquire(path))
            left.push_back(path);
    }
    // Directory order is unspecified; sorting makes the result repeatable.
    std::sort(left.begin(), left.end());
    return left;
}
