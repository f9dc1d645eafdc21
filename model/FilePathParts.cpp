/*
 * Cuts paths at '/' and '.' by searching from the right. ClickFileDirectory and CurrentFileName
 * read g_ClickFilePath anew on each call, so nothing here needs refreshing when another file is
 * opened.
 */
#include "model/FilePathParts.h"

#include "model/OpenFileState.h"

std::optional<FilePathParts> SplitFilePath(std::string_view path)
{
    const std::size_t slash = path.rfind('/');
    const std::string_view file = slash == std::string_view::npos ? path : path.substr(slash + 1);
    // The dot is sought only after the last slash: "/a.b/c" has no extension and gives nothing, as
    // does "c." with its empty one.
    const std::size_t dot = file.rfind('.');
    if (dot == std::string_view::npos || dot + 1 == file.size())
        return std::nullopt;
    FilePathParts parts;
    if (slash != std::string_view::npos)
        parts.folder = slash == 0 ? std::string("/") : std::string(path.substr(0, slash));
    parts.name = std::string(file.substr(0, dot));
    parts.extension = std::string(file.substr(dot + 1));
    return parts;
}

std::optional<std::string> ClickFileDirectory()
{
    // The path, not the file handle: closing a file clears the handle before
    // its local settings are saved.
    if (g_ClickFilePath.empty())
        return std::nullopt;
    const auto parts = SplitFilePath(g_ClickFilePath);
    if (!parts)
        return std::nullopt;
    return parts->folder;
}

std::string CurrentFileName()
{
    const std::size_t slash = g_ClickFilePath.rfind('/');
    return slash == std::string::npos ? g_ClickFilePath : g_ClickFilePath.substr(slash + 1);
}
