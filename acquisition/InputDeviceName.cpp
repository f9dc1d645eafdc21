/*
 * Answers with one fixed name, if it fits.
 */
#include "acquisition/InputDeviceName.h"

bool GetInputDeviceName(int, int, std::string& out, std::size_t size)
{
    const std::string name = "Unknown Device";
    // The name has 14 characters, so size must be at least 15.
    if (name.size() >= size)
        return false;
    out = name;
    return true;
}
