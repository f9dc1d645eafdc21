/*
 * Converts numbers with std::from_chars and std::to_chars, which ignore the locale; a text counts
 * only if it is read to its last character.
 */
#include "session/ProfileValues.h"

#include <charconv>
#include <limits>

std::optional<std::int32_t> ParseProfileInteger(std::string_view text)
{
    // A bare "0x" falls through to the decimal branch and is refused there at the 'x'.
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        std::uint32_t value = 0;
        const std::string_view digits = text.substr(2);
        const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value, 16);
        if (error != std::errc() || end != digits.data() + digits.size())
            return std::nullopt;
        // Read as unsigned so that all 32 bits fit: 0xFFFFFFFF gives -1.
        return static_cast<std::int32_t>(value);
    }
    // std::from_chars accepts a leading minus but no plus.
    if (!text.empty() && text[0] == '+')
        text.remove_prefix(1);
    std::int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, 10);
    if (text.empty() || error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

std::optional<double> ParseProfileReal(std::string_view text)
{
    std::string plain(text);
    if (!plain.empty() && plain[0] == '+')
        plain.erase(0, 1);
    // "1,5" reads as 1.5, while "1,234.5" becomes "1.234.5" and is refused.
    for (char& c : plain)
        if (c == ',')
            c = '.';
    double value = 0.0;
    const auto [end, error] = std::from_chars(plain.data(), plain.data() + plain.size(), value);
    if (plain.empty() || error != std::errc() || end != plain.data() + plain.size())
        return std::nullopt;
    return value;
}

std::string FormatProfileReal(double value)
{
    char text[64];
    const auto [end, error] = std::to_chars(text, text + sizeof text, value, std::chars_format::general, 15);
    return error == std::errc() ? std::string(text, end) : std::string("0");
}
