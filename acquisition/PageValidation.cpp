/*
 * Turns the text of edit fields into numbers and formats values as text, with a point as the
 * decimal sign in every locale. The field functions parse only a field that was edited and
 * otherwise return the stored value. Both parsers read the numeric start of the text within the
 * limit and ignore what follows; text without digits gives 0.
 */
#include "acquisition/PageValidation.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdarg>
#include <cstdio>
#include <limits>
#include <locale.h>
#include <vector>

namespace {

const EditField kNoField{};

// Skips blanks and takes an optional sign; returns the position after them.
std::size_t SignedStart(std::string_view s, bool& negative)
{
    std::size_t i = 0;
    // The cast matters: isspace and isdigit are undefined for negative char values.
    while (i < s.size() && std::isspace(static_cast<unsigned char>(s[i])))
        ++i;
    negative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
        negative = s[i] == '-';
        ++i;
    }
    return i;
}

std::size_t Digits(std::string_view s, std::size_t i)
{
    while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i])))
        ++i;
    return i;
}

locale_t CLocale()
{
    static const locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
    return c;
}

} // namespace

const EditField& PageInput::edit(int id) const
{
    // An unknown id gets the shared empty field, so the returned reference is valid either way.
    const auto it = edits.find(id);
    return it == edits.end() ? kNoField : it->second;
}

bool PageInput::checked(int id) const
{
    const auto it = checks.find(id);
    // Only the value 1 counts as checked; an unknown id or another state is false.
    return it != checks.end() && it->second == 1;
}

long long LeadingInteger(std::string_view text, std::size_t limit)
{
    const std::string_view s = text.substr(0, std::min(limit, text.size()));
    bool negative = false;
    const std::size_t start = SignedStart(s, negative);
    const std::size_t end = Digits(s, start);
    long long value = 0;
    // Up to this bound another step of times ten plus 9 still fits in long long, so the loop stops
    // before it can overflow.
    constexpr long long Max = std::numeric_limits<long long>::max() / 10 - 9;
    for (std::size_t i = start; i < end; ++i) {
        if (value > Max)
            break;   // saturates; far outside every range a page accepts
        value = value * 10 + (s[i] - '0');
    }
    return negative ? -value : value;
}

// For example "-2.5e3x" yields -2500: the sign is set aside, 2.5 counts two mantissa digits, e3 is
// taken as the exponent and x is ignored.
double LeadingNumber(std::string_view text, std::size_t limit)
{
    const std::string_view s = text.substr(0, std::min(limit, text.size()));
    bool negative = false;
    const std::size_t start = SignedStart(s, negative);
    std::size_t end = Digits(s, start);
    std::size_t mantissaDigits = end - start;
    if (end < s.size() && s[end] == '.') {
        const std::size_t after = Digits(s, end + 1);
        mantissaDigits += after - end - 1;
        end = after;
    }
    if (mantissaDigits == 0)
        return 0.0;
    // An e counts only when digits follow, so 12e and 12e+ both read as 12.
    if (end < s.size() && (s[end] == 'e' || s[end] == 'E')) {
        std::size_t e = end + 1;
        if (e < s.size() && (s[e] == '+' || s[e] == '-'))
            ++e;
        const std::size_t expEnd = Digits(s, e);
        if (expEnd > e)
            end = expEnd;
    }
    double value = 0.0;
    // from_chars accepts no leading plus, so parsing starts behind the sign, which is applied at
    // the end.
    const char* first = s.data() + start;
    const auto [ptr, ec] = std::from_chars(first, s.data() + end, value, std::chars_format::general);
    if (ec == std::errc::result_out_of_range)
        value = std::numeric_limits<double>::max();   // beyond every range a page accepts
    else if (ec != std::errc())
        value = 0.0;
    (void)ptr;
    return negative ? -value : value;
}

long long IntegerField(const EditField& field, std::size_t limit, long long stored)
{
    return field.edited() ? LeadingInteger(field.text, limit) : stored;
}

double NumberField(const EditField& field, std::size_t limit, double stored)
{
    return field.edited() ? LeadingNumber(field.text, limit) : stored;
}

float StoredFloat(double value)
{
    constexpr double Largest = std::numeric_limits<float>::max();
    // Converting a double beyond the float range is undefined, so 1e300 becomes the largest float
    // instead.
    return static_cast<float>(std::clamp(value, -Largest, Largest));
}

std::string CFormat(const char* format, ...)
{
    // uselocale changes this thread only, and the previous locale must be put back before
    // returning.
    const locale_t previous = uselocale(CLocale());
    va_list args;
    va_start(args, format);
    va_list again;
    // The measuring call uses up args, so the writing call needs a copy of its own.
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
