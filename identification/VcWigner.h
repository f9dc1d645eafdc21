// The Matlab function vcWigner that draws the Wigner-Ville plot of a click,
// as the program ships it, and its folder: MatCode/VCWigner in the settings
// folder. The program writes its own vcWigner.m there when the folder has
// none, so a user's own version in its place is kept and used.
#pragma once
#include <filesystem>
#include <string_view>

// The shipped function's text.
std::string_view VcWignerFunction();
// The folder, made (with the shipped vcWigner.m) when missing. Failures to
// write are passed over: Matlab then reports the missing function.
std::filesystem::path VcWignerFolder();
