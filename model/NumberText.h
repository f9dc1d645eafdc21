// Numbers printed as printf's "%W.Pf" and "%W.Pd" would print them in the C
// locale, whatever locale the desktop has set for the process.
//
// Threads: pure functions, any thread.
#pragma once
#include <string>

// "%<width>.<precision>f"
std::string FixedText(double value, int width, int precision);
// "%<width>.<digits>d": at least `digits` digits, zero-padded, then padded
// with blanks to `width`.
std::string IntegerText(long long value, int width, int digits);
