// Command lines held as one text (the mixer, recorder, NMEA server and pipe
// programs): split into words at blanks, double quotes keeping blanks inside
// a word, and started. Any thread.
#pragma once
#include <string>
#include <vector>

namespace plat {

std::vector<std::string> splitCommandLine(const std::string& commandLine);
// Starts the first word as the program with the rest as its arguments;
// false for an empty line or a program that could not be started.
bool startCommandLine(const std::string& commandLine);

} // namespace plat
