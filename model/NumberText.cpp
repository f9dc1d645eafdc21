/*
 * Formats numbers without the process locale by using to_chars and to_string, then pads with
 * blanks on the left. Text already wider than the width is kept whole.
 */
#include "model/NumberText.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace {

std::string PadLeft(std::string text, int width)
{
    if (static_cast<int>(text.size()) < width)
        text.insert(0, static_cast<std::size_t>(width) - text.size(), ' ');
    return text;
}

} // namespace

std::string FixedText(double value, int width, int precision)
{
    if (std::isnan(value))
        return PadLeft(std::signbit(value) ? "-nan" : "nan", width);
    if (std::isinf(value))
        return PadLeft(value < 0 ? "-inf" : "inf", width);
    // The largest double has 309 digits before the point; with sign and point that leaves room for
    // 89 decimals, and a result that does not fit prints as "?".
    char buffer[400];
    auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, precision);
    if (error != std::errc())
        return PadLeft("?", width);
    return PadLeft(std::string(buffer, end), width);
}

std::string IntegerText(long long value, int width, int digits)
{
    // Negated as unsigned, because the most negative value has no positive counterpart in long
    // long. With width 6 and 3 digits, -5 becomes 005, then -005, then gets two blanks in front.
    std::string text = std::to_string(value < 0 ? -static_cast<unsigned long long>(value)
                                                : static_cast<unsigned long long>(value));
    if (static_cast<int>(text.size()) < digits)
        text.insert(0, static_cast<std::size_t>(digits) - text.size(), '0');
    if (value < 0)
        text.insert(0, 1, '-');
    return PadLeft(std::move(text), width);
}
