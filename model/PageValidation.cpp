/*
 * Reads numbers from the edit fields of a page and builds the refusal for a value out of range. An
 * unedited field yields the stored value without parsing; an edited one is read up to a character
 * limit, taking the number at its start and ignoring what follows. No number at all is an empty
 * optional, which RangeRefusal also accepts. Number parsing and CFormat do not depend on the
 * user's locale, so the decimal sign is a point in both.
 */
#include "model/PageValidation.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <limits>
#include <locale.h>
#include <vector>

namespace {

// Stands for ids without an entry; being static, it can be returned by reference.
const EditField kNoField{};

// Skips blanks and takes an optional sign; returns the position after them.
std::size_t SignedStart(std::string_view s, bool& negative)
{
    std::size_t i = 0;
    while (i < s.size() && std::isspace(static_cast<unsigned char>(s[i])))
        ++i;
    negative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
        negative = s[i] == '-';
        ++i;
    }
    return i;
}

// Returns the first position from i on that is no digit. The result equals i when there is none,
// which callers use to detect missing digits.
std::size_t Digits(std::string_view s, std::size_t i)
{
    while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i])))
        ++i;
    return i;
}

// Without a value, the message is the format up to its first percent sign followed by the typed
// text: "Limit is %d" and "abc" give "Limit is abc".
template <class Number>
PageRefusal OutOfRange(const char* format, std::optional<Number> value, const EditField& field)
{
    if (!value)
        return {std::string(format, std::strcspn(format, "%")) + field.text, kOutOfRangeCaption};
    // The callers' formats are fixed texts whose conversion matches Number.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
    return {CFormat(format, *value), kOutOfRangeCaption};
#pragma GCC diagnostic pop
}

locale_t CLocale()
{
    static const locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
    return c;
}

} // namespace

const EditField& PageInput::edit(int id) const
{
    const auto it = edits.find(id);
    return it == edits.end() ? kNoField : it->second;
}

bool PageInput::checked(int id) const
{
    const auto it = checks.find(id);
    // Only state 1 counts as checked; a missing id or another state does not.
    return it != checks.end() && it->second == 1;
}

// "12abc" gives 12, while "abc" or a lone "-" gives nothing. Leading blanks and the sign use up
// part of the limit.
std::optional<long long> ReadInteger(std::string_view text, std::size_t limit)
{
    const std::string_view s = text.substr(0, std::min(limit, text.size()));
    bool negative = false;
    const std::size_t start = SignedStart(s, negative);
    const std::size_t end = Digits(s, start);
    if (end == start)
        return std::nullopt;
    long long value = 0;
    // Leaves room for one more step: up to this value, times 10 plus 9 still fits, and so does the
    // negated result.
    constexpr long long Max = std::numeric_limits<long long>::max() / 10 - 9;
    for (std::size_t i = start; i < end; ++i) {
        if (value > Max)
            break;   // saturates; far outside every range a page accepts
        value = value * 10 + (s[i] - '0');
    }
    return negative ? -value : value;
}

std::optional<double> ReadNumber(std::string_view text, std::size_t limit)
{
    const std::string_view s = text.substr(0, std::min(limit, text.size()));
    bool negative = false;
    const std::size_t start = SignedStart(s, negative);
    std::size_t end = Digits(s, start);
    std::size_t mantissaDigits = end - start;
    if (end < s.size() && s[end] == '.') {
        const std::size_t after = Digits(s, end + 1);
        // Counts the digits after the point without the point: in "2.50" end is 1 and after is 4,
        // which adds 2. So ".5" and "5." are numbers, and "." is not.
        mantissaDigits += after - end - 1;
        end = after;
    }
    if (mantissaDigits == 0)
        return std::nullopt;
    if (end < s.size() && (s[end] == 'e' || s[end] == 'E')) {
        std::size_t e = end + 1;
        if (e < s.size() && (s[e] == '+' || s[e] == '-'))
            ++e;
        const std::size_t expEnd = Digits(s, e);
        // The exponent counts only if it has a digit; "3e+" is read as 3.
        if (expEnd > e)
            end = expEnd;
    }
    double value = 0.0;
    // Starts behind the sign, because from_chars takes no plus sign; the minus is applied at the
    // end.
    const char* first = s.data() + start;
    const auto [ptr, ec] = std::from_chars(first, s.data() + end, value, std::chars_format::general);
    if (ec == std::errc::result_out_of_range)
        value = std::numeric_limits<double>::max();   // beyond every range a page accepts
    else if (ec != std::errc())
        value = 0.0;
    (void)ptr;
    return negative ? -value : value;
}

// An untouched field keeps the stored value exactly, whatever its text shows.
std::optional<long long> IntegerField(const EditField& field, std::size_t limit, long long stored)
{
    return field.edited() ? ReadInteger(field.text, limit) : stored;
}

std::optional<double> NumberField(const EditField& field, std::size_t limit, double stored)
{
    return field.edited() ? ReadNumber(field.text, limit) : stored;
}

PageRefusal RangeRefusal(const char* format, std::optional<long long> value, const EditField& field)
{
    return OutOfRange(format, value, field);
}

PageRefusal RangeRefusal(const char* format, std::optional<double> value, const EditField& field)
{
    return OutOfRange(format, value, field);
}

// Converting a double beyond the range of float is undefined, so it is limited first: 1e300
// becomes the largest float.
float StoredFloat(double value)
{
    constexpr double Largest = std::numeric_limits<float>::max();
    return static_cast<float>(std::clamp(value, -Largest, Largest));
}

// The arguments must match the format's conversions, as for printf. An empty result or a
// formatting error gives an empty string.
std::string CFormat(const char* format, ...)
{
    // Changes the locale of the calling thread only, and it is put back before returning.
    const locale_t previous = uselocale(CLocale());
    va_list args;
    va_start(args, format);
    va_list again;
    // The measuring pass uses up the first argument list, so the writing pass needs its own copy.
    va_copy(again, args);
    const int length = std::vsnprintf(nullptr, 0, format, args);
    va_end(args);
    std::string out;
    if (length > 0) {
        std::vector<char> buffer(static_cast<std::size_t>(length) + 1);
        std::vsnprintf(buffer.data(), buffer.size(), format, again);
        out.assign(buffer.data(), static_cast<std::size_t>(length));
    }
    va_end(again);
    uselocale(previous);
    return out;
}
