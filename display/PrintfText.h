// printf-style formatting into a std::string, for the fixed texts the
// displays print ("%5.1f", "%2.2d:%6.3f s" ...). Numbers come out in the
// C locale, which the application sets for the whole program.
// Any thread.
#pragma once
#include <cstdio>
#include <string>

template <class... Values>
std::string PrintfText(const char* format, Values... values)
{
    const int length = std::snprintf(nullptr, 0, format, values...);
    if (length <= 0)
        return {};
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    std::snprintf(text.data(), text.size(), format, values...);
    text.resize(static_cast<std::size_t>(length));
    return text;
}
