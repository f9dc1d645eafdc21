// The program's settings folder, in place of "the Windows directory":
// $VELMORA_HOME, else $XDG_CONFIG_HOME/velmoraclick, else ~/.config/velmoraclick.
// Created when missing (a relative $XDG_CONFIG_HOME is ignored, as the XDG
// rules say). File names are kept exactly as documented. Any thread.
#pragma once
#include <filesystem>
#include <string>

namespace plat {

std::filesystem::path settingsFolder();
// A file in the settings folder.
std::filesystem::path settingsFile(const std::string& name);

} // namespace plat
