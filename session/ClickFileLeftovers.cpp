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
    for (const auto& entry : fs::directory_iterator(folder, error)) {
        if (!IsTemporaryClickFileName(entry.path().filename().string()) || !entry.is_regular_file(error))
            continue;
        const std::uintmax_t size = entry.file_size(error);
        if (error || size <= sizeof(ClickFileHeader))
            continue;
        // A file a program holds is a run still under way.
        if (ClickFileLock free; free.acquire(entry.path().string()))
            left.push_back(entry.path().string());
    }
    std::sort(left.begin(), left.end());
    return left;
}
