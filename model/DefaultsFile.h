// The defaults file in the settings folder (DefaultsFileName()): one
// settings record with every block but EventStorageParams, which is what a
// run starts from. Each settings dialog saves its own blocks back into it
// when the user confirms. The file is opened around each operation; no
// handle stays open.
//
// Nothing here shows a message box: the boxes for the user go back to the
// caller, who shows them.
//
// GUI thread only.
#pragma once
#include "model/BinaryFile.h"
#include "model/SettingsRanges.h"
#include "platform/core/BoxMessage.h"

#include <cstdint>
#include <filesystem>
#include <memory>

std::filesystem::path DefaultsFilePath();

// A defaults file that cannot be opened is told as "Error opening file %s" /
// "Default File Open" with the reason; every operation below tells that
// once while the file stays so (not at all after the start's box said the
// settings would not be kept), until a write has gone through.
void CloseDefaultsFile(std::unique_ptr<BinaryFile> file);

// Loads the blocks of mask that the file's record holds; the mask read, 0
// when the file has no record. A read-only file is read. The boxes for a
// file that cannot be opened go to *boxes when given; the stored values
// that were not used, as out of range, to *refused.
std::uint32_t LoadDefaultSettings(std::uint32_t mask, plat::BoxMessages* boxes = nullptr,
                                  RefusedSettings* refused = nullptr);
// Writes a whole record of mask at the start of the file, which then ends
// with it; the mask written.
std::uint32_t SaveAllDefaultSettings(std::uint32_t mask, plat::BoxMessages* boxes = nullptr);
// Rewrites in place the blocks of mask that the file holds; the mask
// rewritten. What every settings dialog calls on confirmation.
plat::WithBoxes<std::uint32_t> SaveDefaultSettings(std::uint32_t mask);
// SaveDefaultSettings for a caller that compares nothing itself: blocks it
// could not write add "Unable to write to <path>", once while the file
// stays so.
plat::WithBoxes<std::uint32_t> SaveDefaultSettingsOrTell(std::uint32_t mask);
// SaveDefaultSettings for a settings dialog: a file that holds fewer of the
// blocks than asked adds "Problem writing to defaults file" / "Error".
plat::WithBoxes<std::uint32_t> SaveDefaultSettingsOrComplain(std::uint32_t mask);

// At start-up: loads every stored block, and tells which stored values were
// not used as out of range (the file keeps them); when any is missing, every block
// goes back to its defaults, the user is told, and the file is written anew.
// When it cannot be written, one box says so in place of that, naming the
// settings folder (the file when it exists) and the reason, and that
// settings changed in this run are not kept.
// A file that held something is first copied to "<name>.bak" (the next free
// "<name>.bakN" when that exists), and the message names the copy; when no
// copy can be made the file is not touched and the user is told so. The
// boxes to show, in order.
plat::BoxMessages CheckDefaultSettings();
