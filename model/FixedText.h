// Text kept in a fixed-size field of a stored record (settings blocks, WAV
// headers, the pipe program's settings). A field read from a file need not
// hold a zero byte: its text ends at the first zero byte or at the field's
// end, whichever comes first, and is never read past the field.
//
// Threads: a plain function; any thread.
#pragma once
#include <cstddef>
#include <cstring>
#include <string>

template <std::size_t Size>
std::string FixedText(const char (&field)[Size])
{
    return std::string(field, ::strnlen(field, Size));
}
