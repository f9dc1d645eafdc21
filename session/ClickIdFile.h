// The identification file "SDXClickID.ini": one copy in the settings folder,
// which follows the operator from data set to data set, and one beside the
// click files, which travels with the data. The reading and writing are
// TClickIdSettings::ReadFile and WriteFile (ClickIdFile.cpp).
//
// GUI thread only.
#pragma once
#include <filesystem>

inline constexpr const char* kClickIdFileName = "SDXClickID.ini";

// The copy in the settings folder.
std::filesystem::path GlobalClickIdFileName();
// The copy in the open click file's folder; with no click file open (or a
// path that cannot be split) the settings-folder copy.
std::filesystem::path LocalClickIdFileName();
