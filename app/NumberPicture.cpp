/*
 * Splits the picture into leading text, one run of placeholders and trailing text, then fits the
 * number into that run. The value is rounded and formatted without its sign, its whole and decimal
 * digits are trimmed or padded separately, and the parts are joined with the sign placed after the
 * leading text. A picture without a placeholder or point comes back unchanged.
 */
#include "app/NumberPicture.h"

#include "model/NumberText.h"

#include <algorithm>
#include <cmath>

namespace {

bool IsPlaceholder(char c)
{
    return c == '0' || c == '#';
}

bool InNumber(char c)
{
    return IsPlaceholder(c) || c == '.';
}

} // namespace

std::string PictureText(double value, std::string_view picture)
{
    const std::size_t first = picture.find_first_of("0#.");
    if (first == std::string_view::npos)
        return std::string(picture);
    std::size_t end = first;
    while (end < picture.size() && InNumber(picture[end]))
        ++end;
    const std::string_view number = picture.substr(first, end - first);
    const std::size_t point = number.find('.');
    const std::string_view whole = number.substr(0, point);
    const std::string_view fraction = point == std::string_view::npos ? std::string_view{} : number.substr(point + 1);
    int wholeZeros = 0;
    for (char c : whole)
        wholeZeros += c == '0';
    int decimals = 0, fixedDecimals = 0;
    for (char c : fraction) {
        if (!IsPlaceholder(c))
            break;
        ++decimals;
        // The last '0' decides how many decimals always stay: "0.0#" has two decimals, one of them
        // fixed, so 2.5 gives "2.5" and 3 gives "3.0".
        if (c == '0')
            fixedDecimals = decimals;
    }

    if (!std::isfinite(value))
        return std::string(picture.substr(0, first)) + FixedText(value, 0, 0) + std::string(picture.substr(end));
    // Halves round away from zero, as the pictures always have.
    double magnitude = std::fabs(value);
    const double scale = std::pow(10.0, decimals);
    // From 1e15 on a double has hardly any precision left below the last decimal, so the value is
    // formatted as it is.
    if (magnitude * scale < 1e15)
        magnitude = std::round(magnitude * scale) / scale;
    std::string digits = FixedText(magnitude, 0, decimals);
    std::string wholeDigits = digits.substr(0, digits.find('.'));
    std::string fractionDigits = decimals > 0 ? digits.substr(digits.find('.') + 1) : std::string();
    while (static_cast<int>(fractionDigits.size()) > fixedDecimals && fractionDigits.back() == '0')
        fractionDigits.pop_back();
    // Leading zeros only as far as the picture asks for them.
    while (!wholeDigits.empty() && wholeDigits.front() == '0')
        wholeDigits.erase(0, 1);
    // A picture without a whole '0' gets no padding, so "#.0" of 0.5 gives ".5".
    if (static_cast<int>(wholeDigits.size()) < wholeZeros)
        wholeDigits.insert(0, static_cast<std::size_t>(wholeZeros) - wholeDigits.size(), '0');

    // Tested on the rounded digits to avoid a negative zero: -0.04 with "0.0" gives "0.0".
    const bool zero = std::all_of(digits.begin(), digits.end(), [](char c) { return c == '0' || c == '.'; });
    std::string text(picture.substr(0, first));
    if (value < 0 && !zero)
        text += '-';
    text += wholeDigits;
    if (!fractionDigits.empty())
        text += '.' + fractionDigits;
    text += picture.substr(end);
    return text;
}
