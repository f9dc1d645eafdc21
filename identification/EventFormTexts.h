// What the event forms ("Label Click(s)", "Event Manager", "New Event")
// share: an event's date-time as their lists show it, and the whole
// numbers typed into their edits, which refuse any other text with a
// message that names it.
//
// Threads: GUI thread only (the message box).
#pragma once
#include "platform/core/Message.h"

#include <cstdint>
#include <optional>
#include <string>

// The number of a text that is a whole number: blanks around it, an
// optional sign, digits, within 32 bits; nothing for any other text.
std::optional<std::int32_t> WholeNumber(const std::string& text);

// As WholeNumber; a text that is not a whole number is named in a message
// box over the owner ("Error"), and nothing comes back.
std::optional<std::int32_t> WholeNumberOrComplain(plat::WindowHandle owner, const std::string& text);
