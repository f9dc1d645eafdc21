/*
 * Parses strictly, so that a typing slip is refused and not cut short to a number.
 */
#include "identification/EventFormTexts.h"

#include "model/PageValidation.h"
#include "model/TimeFormat.h"
#include "model/TimeRoutines.h"
#include "platform/core/Seams.h"
#include "session/DatabaseTexts.h"

#include <charconv>

std::optional<std::int32_t> WholeNumber(const std::string& text)
{
    const std::string trimmed = TrimBlanks(text);
    const char* first = trimmed.data();
    const char* last = first + trimmed.size();
    // from_chars accepts a minus but no plus, so the plus is skipped here; the second test keeps
    // "+-5" from passing as -5.
    if (first != last && *first == '+') {
        ++first;
        if (first != last && *first == '-')
            return std::nullopt;
    }
    std::int32_t value = 0;
    const auto [end, error] = std::from_chars(first, last, value);
    // "12a" stops short of the end and 3000000000 overflows; both are refused, as is an empty
    // text.
    if (error != std::errc() || end != last || first == last)
        return std::nullopt;
    return value;
}

std::optional<std::int32_t> WholeNumberOrComplain(plat::WindowHandle owner, const std::string& text)
{
    const std::optional<std::int32_t> value = WholeNumber(text);
    if (!value)
        plat::messageBox(owner, "'" + text + "' is not a whole number", kErrorCaption, plat::MB_OK | plat::MB_ICONERROR);
    return value;
}
