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

using PaletteColours = std::array<plat::ColourRef, kPaletteSize>;

extern PaletteColours ColourPalette;

// The colours a new settings folder starts with: entry 0, the colour of
// clicks in no event, black (the day scheme draws it on white; the night
// scheme draws those clicks white instead); entries 1..24 distinct colours
// that stand out both on the day scheme's white and the night scheme's
// black, with the legend's black numbers readable on them.
extern const PaletteColours DefaultColourPalette;

// The colour file's path in the settings folder.
std::filesystem::path ColourFilePath();

// Every entry black, then as many entries as the file holds (up to 25). A
// missing file is created silently with the default colours, which are then
// in force. A file that is there but cannot be opened: "Unable to open
// colour file: <its full path>" ("Bearing display"); a read error: "Unable
// to read colour file". False on a message.
bool ReadColourFile(plat::WindowHandle owner = 0);
// Writes the 25 entries from offset 0, creating the file when missing; a
// longer file keeps its tail. False (with a message) when it fails.
bool WriteColourFile(plat::WindowHandle owner = 0);
