// Times read from text. Plain functions: any thread.
#pragma once
#include "platform/core/BoxMessage.h"
#include "platform/core/Clock.h"

#include <string>

// "2010-03-12 14:30:15" and the like: year, month, day, hour, minute, second,
// each separated from the next by one character (blanks before the hour);
// fields that are not there stay 0.
plat::SystemTime ParseDateTime(const std::string& text);

// A free-form date and time ("12 March 2010 14:30:15", "March 12 10 14:30",
// "2010-03-12 14:30"); true when `out` is given and the result is a valid time.
// A date word that mixes digits and letters gives false and the box "Mixing
// of Numbers and Characters - confused" / "Error in InterpretTimeString" for
// the caller to show.
plat::WithBoxes<bool> InterpretTimeString(const std::string& text, plat::SystemTime* out);
