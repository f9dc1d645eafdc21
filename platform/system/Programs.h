// Starting other programs: a program with its arguments (searched on $PATH
// when the name has no '/'), and the desktop's "open" action for a file,
// folder or web address (xdg-open). Neither waits for the program; it is
// reaped when it ends. Any thread.
#pragma once
#include <functional>
#include <string>
#include <vector>

namespace plat {

// False when the program could not be started.
bool startProgram(const std::string& program, const std::vector<std::string>& arguments = {});
bool shellOpen(const std::string& target);

// Opens a file for editing and returns at once: in the editor the desktop
// names for it (xdg-open), else in $VISUAL or $EDITOR inside a terminal
// (x-terminal-emulator -e). A helper thread tries them in turn and learns
// from each one's exit: one that cannot be started, or that ends in
// failure within kEditorStartSeconds, makes way for the next; one that
// ends well, or still runs then, has started the editor. When none has,
// noneStarted runs on that helper thread.
inline constexpr int kEditorStartSeconds = 5;
void editFile(const std::string& path, std::function<void()> noneStarted);

} // namespace plat
