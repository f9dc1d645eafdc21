/*
 * Compares names by folding ASCII letters alone, whatever the locale, and copies text into bytes.
 */
#include "platform/dde/DdeTypes.h"

#include <algorithm>

namespace plat {

namespace {

char lowerAscii(char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

} // namespace

bool sameDdeName(std::string_view a, std::string_view b)
{
    // Names of different length are unequal, so a prefix does not match.
    return std::ranges::equal(a, b, [](char x, char y) { return lowerAscii(x) == lowerAscii(y); });
}

DdeData ddeBytes(std::string_view text)
{
    return DdeData(text.begin(), text.end());
}

} // namespace plat
