// Small text helpers of the event database and its pick lists: blanks
// trimmed from both ends, and texts in lower or upper case (bytes, C
// locale), as names and codes are compared without regard to case.
//
// Threads: plain functions.
#pragma once
#include <string>

std::string TrimBlanks(const std::string& text);
std::string LowerText(std::string text);
std::string UpperText(std::string text);
