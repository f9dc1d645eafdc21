// The 25 event colours, indexed by the event colour code 0..24 of the click
// header and of events, and the colour file "SDXOLS.DAT" in the settings
// folder that keeps them: exactly 25 little-endian 0x00BBGGRR values, entry
// k at byte 4k, no header.
//
// Threads: GUI thread only.
#pragma once
#include "platform/core/Message.h"
#include "platform/gdi/Colour.h"

#include <array>
#include <filesystem>

inline constexpr int kPaletteSize = 25;

extern std::array<plat::ColourRef, kPaletteSize> ColourPalette;

// The colour file's path in the settings folder.
std::filesystem::path ColourFilePath();

// Every entry black, then as many entries as the file holds (up to 25). A
// missing file: "Unable to open colour file: \SDXOLS.DAT" ("Bearing
// display"); a read error: "Unable to read colour file". False on a message.
bool ReadColourFile(plat::WindowHandle owner = 0);
// Writes the 25 entries from offset 0, creating the file when missing; a
// longer file keeps its tail. False (with a message) when it fails.
bool WriteColourFile(plat::WindowHandle owner = 0);
