// A text without the white space (blanks, tabs, line breaks) at its ends,
// classified byte by byte as in the C locale.
//
// Plain function; any thread.
#pragma once
#include <string_view>

std::string_view TrimmedText(std::string_view text);
