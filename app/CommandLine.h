// The program's command line: "-n <name>" selects a configuration name, any
// other option returns to file mode, and the remaining arguments form the
// start-up text (each file name followed by one blank) that the main window
// opens once it is set up.
//
// Threads: a pure function, called by the entry routine on the GUI thread
// before the application object exists.
#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

// The start-up text has room for this many bytes, its terminator included.
inline constexpr std::size_t StartupTextSize = 310;

struct CommandLine {
    std::string startupText;                        // "a.clk b.clk " style, at most StartupTextSize - 1
    std::optional<std::string> configurationName;   // the last name given after "-n"
    std::vector<std::string> namesLeftOut;          // file names that did not fit the start-up text
};

// Reads the arguments after the program name. File names are appended whole
// while they fit the start-up text; once one does not fit, it and later
// file names are left out (the main window tells of each), but options
// (and a later "-n" name) are still read.
CommandLine ParseCommandLine(const std::vector<std::string>& arguments);
