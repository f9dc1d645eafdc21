// Numbers the operator types into the click type form and the formats the
// form shows them in, the same under every desktop locale: decimal text
// only, blanks around it allowed. "nan", "inf", hexadecimal text, a number
// followed by anything else, or one too large for its type is no number.
//
// Plain functions; any thread.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// An optional sign and digits, within 32 bits.
std::optional<std::int32_t> ParseDecimalInteger(std::string_view text);
// An optional sign, digits with an optional '.' and fraction, an optional
// exponent; a finite value.
std::optional<double> ParseDecimalReal(std::string_view text);

// The display formats "0", "0.0" and "0.###": no decimals, one decimal, up
// to three decimals without trailing zeros; '.' as the separator.
enum class DisplayFormat { Whole, OneDecimal, UpToThree };
std::string FormatDisplay(double value, DisplayFormat format);
