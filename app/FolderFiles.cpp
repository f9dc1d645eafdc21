/*
 * Lists a folder's regular files in sorted order and does plain text work on paths and names,
 * keeping no state between calls.
 */
#include "app/FolderFiles.h"

#include <algorithm>
#include <filesystem>

namespace fs = std::filesystem;

std::optional<std::vector<std::string>> SortedFileNames(const std::string& folder)
{
    std::error_code error;
    fs::directory_iterator entries(folder.empty() ? fs::path(".") : fs::path(folder), error);
    // A folder that cannot be opened gives nullopt, while one without files gives an empty list.
    if (error)
        return std::nullopt;
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : entries) {
        std::error_code kind;
        if (entry.is_regular_file(kind))
            names.push_back(entry.path().filename().string());
    }
    // Directory order is unspecified; sorting by bytes puts "B" before "a".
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
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : static_cast<char>(c); });
    return name;
}
