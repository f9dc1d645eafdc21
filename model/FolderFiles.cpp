/*
 * Lists one folder level at a time and sorts the names, since directory iteration has no defined
 * order. MatchingFileNames filters the result of SortedFileNames, so both agree on what a plain
 * file is. An unreadable folder gives nothing from SortedFileNames but an empty list from the
 * other two listings.
 */
#include "model/FolderFiles.h"

#include <algorithm>
#include <filesystem>

#include <fnmatch.h>

namespace fs = std::filesystem;

std::optional<std::vector<std::string>> SortedFileNames(const std::string& folder)
{
    std::error_code error;
    fs::directory_iterator entries(folder.empty() ? fs::path(".") : fs::path(folder), error);
    if (error)
        return std::nullopt;
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : entries) {
        // With an error code, an entry whose type cannot be read is skipped instead of throwing.
        std::error_code kind;
        if (entry.is_regular_file(kind))
            names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

std::string PathInFolder(const std::string& folder, const std::string& name)
{
    if (folder.empty())
        return name;
    return folder.back() == '/' ? folder + name : folder + "/" + name;
}

std::string LowerCase(std::string name)
{
    // Bytes above 127 pass unchanged whatever the locale, which keeps UTF-8 names intact.
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : static_cast<char>(c); });
    return name;
}

std::vector<std::string> MatchingFileNames(const std::string& folder, const std::string& pattern)
{
    std::vector<std::string> matching;
    for (const std::string& name : SortedFileNames(folder).value_or(std::vector<std::string>{}))
        if (fnmatch(pattern.c_str(), name.c_str(), FNM_CASEFOLD | FNM_PERIOD) == 0)
            matching.push_back(name);
    return matching;
}

std::vector<std::string> SortedSubFolders(const std::string& folder)
{
    std::error_code error;
    fs::directory_iterator entries(folder.empty() ? fs::path(".") : fs::path(folder), error);
    std::vector<std::string> names;
    if (error)
        return names;
    for (const fs::directory_entry& entry : entries) {
        std::error_code kind;
        const std::string name = entry.path().filename().string();
        // is_directory follows links, so the link test has to stand beside it.
        if (!name.empty() && name[0] != '.' && !entry.is_symlink(kind) && entry.is_directory(kind))
            names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    return names;
}
