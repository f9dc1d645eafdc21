/*
 * Builds the text of Matlab commands and derives function names from file paths, by string work
 * alone.
 */
#include "identification/MatlabCommands.h"

#include <algorithm>
#include <cctype>

std::string MatlabQuoted(std::string_view text)
{
    // Inside a quoted text two quotes stand for one, so it's becomes 'it''s'.
    std::string quoted = "'";
    for (char c : text)
        quoted += c == '\'' ? std::string("''") : std::string(1, c);
    return quoted + "'";
}

std::string MatlabCall(std::string_view command, std::string_view argument)
{
    return std::string(command) + "(" + MatlabQuoted(argument) + ")";
}

std::string MatlabFunctionName(const std::filesystem::path& file)
{
    const std::string name = file.filename().string();
    // Without a dot, find gives npos and the whole name is kept; ".m" gives an empty name, which
    // IsMatlabFunctionName refuses.
    return name.substr(0, name.find('.'));
}

bool IsMatlabFunctionName(std::string_view name)
{
    return !name.empty() && std::isalpha(static_cast<unsigned char>(name.front())) &&
           std::all_of(name.begin(), name.end(),
                       [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; });
}
