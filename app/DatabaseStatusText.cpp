/*
 * Turns a state code into text by using it as an index, so the table's order must follow the
 * codes.
 */
#include "app/DatabaseStatusText.h"

#include <array>

namespace {

constexpr auto Texts = std::to_array<const char*>({
    "Database OK",
    "Can't open database",
    "Database Closed",
    "Database Error",
    "Can't write to database",
    "ODBC is not installed",
});

} // namespace

std::string DatabaseStatusText(std::uint64_t code)
{
    return code < Texts.size() ? Texts[code] : "Unknown database message";
}
