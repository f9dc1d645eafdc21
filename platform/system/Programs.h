// Starting other programs: a program with its arguments (searched on $PATH
// when the name has no '/'), and the desktop's "open" action for a file,
// folder or web address (xdg-open). Neither waits for the program; it is
// reaped when it ends. Any thread.
#pragma once
#include <string>
#include <vector>

namespace plat {

// False when the program could not be started.
bool startProgram(const std::string& program, const std::vector<std::string>& arguments = {});
bool shellOpen(const std::string& target);

} // namespace plat
