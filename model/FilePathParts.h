// Paths of the open click file: its folder, its name, and the split of a
// path into folder, base name and extension. No length limits.
//
// Plain functions; the ones that read g_ClickFilePath belong to the GUI thread.
#pragma once
#include <optional>
#include <string>
#include <string_view>

struct FilePathParts {
    std::string folder;      // before the last '/', without it; empty when there is none ("/" for the root)
    std::string name;        // between the last '/' and the last '.' after it
    std::string extension;   // after that '.'
};

// Splits at the last '/', then at the last '.' of the name; nothing when the
// name has no extension.
std::optional<FilePathParts> SplitFilePath(std::string_view path);

// The folder of the open click file (g_ClickFilePath), or nothing when no
// file is open or its name cannot be split.
std::optional<std::string> ClickFileDirectory();

// The name of the open click file without its folder.
std::string CurrentFileName();
