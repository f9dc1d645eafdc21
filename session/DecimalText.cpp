#include "session/DecimalText.h"

#include "model/TrimmedText.h"

#include <charconv>
#include <cmath>
#include <string>

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The length of a run of digits at the start.
std::size_t DigitRun(std::string_view s)
{
    std::size_t n = 0;
    while (n < s.size() && IsDigit(s[n]))
        ++n;
    return n;
}

// Whether the text (sign taken off) is digits, an optional fraction and an
// optional exponent, with a digit before or after the point.
bool IsDecimalReal(std::string_view s)
{
    const std::size_t whole = DigitRun(s);
    s.remove_prefix(whole);
    std::size_t fraction = 0;
    if (!s.empty() && s.front() == '.') {
        s.remove_prefix(1);
        fraction = DigitRun(s);
        s.remove_prefix(fraction);
    }
    if (whole + fraction == 0)
        return false;
    if (!s.empty() && (s.front() == 'e' || s.front() == 'E')) {
        s.remove_prefix(1);
        if (!s.empty() && (s.front() == '+' || s.front() == '-'))
            s.remove_prefix(1);
        const std::size_t exponent = DigitRun(s);
        if (exponent == 0)
            return false;
        s.remove_prefix(exponent);
    }
    return s.empty();
}

// A typed number without the blanks around it: what from_chars reads (no
// '+' before it) and its magnitude (no sign at all). One sign at the most.
struct SignedText {
    std::string_view number;
    std::string_view magnitude;
};
SignedText SplitSign(std::string_view text)
{
    text = TrimmedText(text);
    const bool signed_ = !text.empty() && (text.front() == '+' || text.front() == '-');
    return {signed_ && text.front() == '+' ? text.substr(1) : text, signed_ ? text.substr(1) : text};
}

} // namespace

std::optional<std::int32_t> ParseDecimalInteger(std::string_view typed)
{
    const auto [text, digits] = SplitSign(typed);
    if (digits.empty() || DigitRun(digits) != digits.size())
        return std::nullopt;
    std::int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

std::optional<double> ParseDecimalReal(std::string_view typed)
{
    const auto [text, magnitude] = SplitSign(typed);
    if (!IsDecimalReal(magnitude))
        return std::nullopt;
    double value = 0.0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::string FormatDisplay(double value, DisplayFormat format)
{
    const int decimals = format == DisplayFormat::Whole ? 0 : format == DisplayFormat::OneDecimal ? 1 : 3;
    // Rounded half away from zero at the shown decimals, as the form shows it.
    const double scale = std::pow(10.0, decimals);
    double rounded = std::round(value * scale) / scale;
    if (rounded == 0.0)
        rounded = 0.0;   // no "-0"
    char text[400];
    const auto result = std::to_chars(text, text + sizeof text, rounded, std::chars_format::fixed, decimals);
    std::string out(text, result.ptr);
    if (format == DisplayFormat::UpToThree && out.find('.') != std::string::npos) {
        while (out.back() == '0')
            out.pop_back();
        if (out.back() == '.')
            out.pop_back();
    }
    return out;
}
