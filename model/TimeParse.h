// Times read from text. Plain functions; InterpretTimeString shows a message
// box for a confused text, so call it from the GUI thread.
#pragma once
#include "platform/core/Clock.h"

#include <string>

// "2010-03-12 14:30:15" and the like: year, month, day, hour, minute, second,
// each separated from the next by one character (blanks before the hour);
// fields that are not there stay 0.
plat::SystemTime ParseDateTime(const std::string& text);

// A free-form date and time ("12 March 2010 14:30:15", "March 12 10 14:30",
// "2010-03-12 14:30"); true when `out` is given and the result is a valid time.
bool InterpretTimeString(const std::string& text, plat::SystemTime* out);
