// The short warning sound the program makes before some messages. Without a
// desktop it is the terminal's bell; the GUI installs the toolkit's beep at
// start, and tests install a hook that counts (or holds) the beeps.
//
// Threads: any thread. The installed sound runs on the thread that beeps.
#pragma once
#include <functional>

namespace plat {

void messageBeep();

// Puts `sound` in place of what messageBeep() does (null: the terminal's
// bell) and returns what it replaces, so the caller can put that back.
std::function<void()> installMessageBeep(std::function<void()> sound);

} // namespace plat
