// Numbers written through a picture, in the C locale: '0' is a digit that
// is always shown, '#' one shown only when it is significant, the first
// '.' is the decimal point (shown only with a digit after it), and any
// other character is text copied before or after the number. The number
// is rounded to the picture's decimals; trailing '#' decimals that are 0
// are left out. "00.0" of 5.25 gives "05.3", " (.00)" of 0.873 " (.87)",
// "#.#s" of 12.34 "12.3s".
//
// Threads: pure function, any thread.
#pragma once
#include <string>
#include <string_view>

std::string PictureText(double value, std::string_view picture);
