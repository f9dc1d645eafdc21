// Commands that name files and folders to Matlab. A path goes in as a
// quoted text with its quotes doubled, chdir('...'), never spliced bare
// into the command, so blanks, quotes and ';' in it stay part of the name.
#pragma once
#include <filesystem>
#include <string>
#include <string_view>

// 'text' with every quote doubled.
std::string MatlabQuoted(std::string_view text);
// command('argument'), the argument quoted: chdir('C:\my folder').
std::string MatlabCall(std::string_view command, std::string_view argument);

// The function a classifier file holds: its file name without folder and
// without the part from its first "." on ("my.class.m" gives "my").
std::string MatlabFunctionName(const std::filesystem::path& file);
// Whether the name can be called as a function (a letter, then letters,
// digits or '_'): only such a name is ever put into a command.
bool IsMatlabFunctionName(std::string_view name);
