// Numbers in the identification file, read and written the same way under
// every desktop locale: integers in decimal (or hexadecimal after "0x"),
// reals with a '.' (a ',' is also read, so files written under a comma
// locale still load). Plain functions; any thread.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// A whole text of digits with an optional sign, or "0x"/"0X" and hex digits;
// nothing for anything else.
std::optional<std::int32_t> ParseProfileInteger(std::string_view text);
// A whole real number with '.' or ',' as its decimal separator; nothing for
// an empty or unreadable text.
std::optional<double> ParseProfileReal(std::string_view text);
// The shortest general form with at most 15 significant digits, with '.'.
std::string FormatProfileReal(double value);
