// Settings records: a kind-1 ClickHeader whose mask names the settings
// blocks that follow it, in increasing bit order (version-2 click files: in
// increasing version-2 bit order). The defaults files and every section
// start of a click file are settings records.
//
// Records are read and written at the file's present position (a click
// file is a BinaryFile too); the
// functions leave the position after what they read, wrote or skipped.
// Each returns the mask of the blocks handled in full (bits without a block
// count as handled: no bytes belong to them), so callers compare it with
// what they asked for.
//
// GUI thread. Each block is copied out of or into its global under the
// settings lock, so a running detection thread never sees a half-written
// block.
#pragma once
#include "model/SettingsRanges.h"
#include "platform/core/BoxMessage.h"

#include <cstddef>
#include <cstdint>
#include <vector>

class BinaryFile;
class ClickFileStream;

// The functions that can refuse add the box for the user to *boxes when
// given; their callers show it.

// Writes a settings record of mask. No file: 0, with "No file" / "Error".
std::uint32_t WriteSettingsRecord(std::uint32_t mask, BinaryFile* file, plat::BoxMessages* boxes = nullptr);

// Writes a settings record at the end of the file (omitted: the open click
// file). On the click file the record lands whole or not at all; its offset
// goes to *recordOffset.
std::uint32_t AppendSettingsRecord(std::uint32_t mask, ClickFileStream* file = nullptr,
                                   std::uint64_t* recordOffset = nullptr, plat::BoxMessages* boxes = nullptr);
std::uint32_t AppendSettingsRecord(std::uint32_t mask, BinaryFile* file, plat::BoxMessages* boxes = nullptr);

// Reads the blocks of a record whose header was just read: the blocks of
// present are walked, those also in wanted are loaded, the others skipped.
// Only blocks read in full are applied (after their fix-ups); a record cut
// short leaves the blocks from the cut on as they were. A value the
// settings pages would refuse is not used: its built-in value stands in
// (SettingsRanges.h), and the value is added to *refused when given.
std::uint32_t ReadSettingsBlocks(std::uint32_t present, std::uint32_t wanted, BinaryFile* file, int version,
                                 RefusedSettings* refused = nullptr);

// Over a record at the file's position, writes the present values of the
// blocks of mask that the record holds; the record keeps its length. Over
// anything but a settings record: 0, with "This is a click - not a section
// mark " / "Error".
std::uint32_t RewriteSettingsBlocks(std::uint32_t mask, BinaryFile* file, plat::BoxMessages* boxes = nullptr);

// The same over the bytes of a record held in memory (as BuildSettingsRecord
// makes them).
std::uint32_t RewriteSettingsBlocks(std::uint32_t mask, std::vector<unsigned char>& record,
                                    plat::BoxMessages* boxes = nullptr);

// Moves past the blocks of mask (current sizes); gives their total size.
std::size_t SkipSettingsBlocks(std::uint32_t mask, BinaryFile* file);

// The bytes of a settings record of mask made from the present blocks:
// the 36-byte header, then the blocks.
std::vector<unsigned char> BuildSettingsRecord(std::uint32_t mask);
