// The settings records at the section starts of the open click file
// (g_ClickFile): reading a section's stored settings into the blocks,
// rewriting chosen blocks of a section's record in place, and skipping
// blocks on the open file.
//
// GUI thread only.
#pragma once
#include "platform/core/BoxMessage.h"

#include <cstddef>
#include <cstdint>

class SectionPoint;

// Reads the blocks of mask that the section's start record holds. Without
// a section: the current section; with no current section either, the
// blocks of mask are read from the file's present position, just after a
// settings header (the conversion of old files does this). For version-2
// files, a mask given without a section is a version-2 mask. Gives the mask
// of the blocks read.
std::uint32_t ReadSectionSettings(std::uint32_t mask, SectionPoint* section, int version);

// Rewrites in place the blocks of mask held by the start record of the
// section (null: the current section); the mask rewritten, and the box for
// a start that is no settings record ("This is a click - not a section
// mark " / "Error") for the caller to show. A file that may only be read
// keeps its records: nothing is rewritten, and the box says why.
plat::WithBoxes<std::uint32_t> UpdateSectionSettings(std::uint32_t mask, SectionPoint* section = nullptr);
// The same in the start record of every section; nothing without an open
// file. The boxes of every section, in order (one for a file that may only
// be read).
plat::BoxMessages UpdateEverySectionSettings(std::uint32_t mask);

// Moves the open click file past the blocks of mask; their total size.
std::size_t SkipSettingsOfCurrentFile(std::uint32_t mask);
