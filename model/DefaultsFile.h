// The defaults file in the settings folder (DefaultsFileName()): one
// settings record with every block but EventStorageParams, which is what a
// run starts from. Each settings dialog saves its own blocks back into it
// when the user confirms. The file is opened around each operation; no
// handle stays open.
//
// GUI thread only.
#pragma once
#include "model/BinaryFile.h"

#include <cstdint>
#include <filesystem>
#include <memory>

std::filesystem::path DefaultsFilePath();

// Opens the defaults file for reading and writing, creating it empty when
// missing. When it cannot be opened: "Error opening file %s" / "Default
// File Open", and null.
std::unique_ptr<BinaryFile> OpenDefaultsFile();
void CloseDefaultsFile(std::unique_ptr<BinaryFile> file);

// Loads the blocks of mask that the file's record holds; the mask read, 0
// when the file has no record. A read-only file is read.
std::uint32_t LoadDefaultSettings(std::uint32_t mask);
// Writes a whole record of mask at the start of the file; the mask written.
std::uint32_t SaveAllDefaultSettings(std::uint32_t mask);
// Rewrites in place the blocks of mask that the file holds; the mask
// rewritten. What every settings dialog calls on confirmation.
std::uint32_t SaveDefaultSettings(std::uint32_t mask);

// At start-up: loads every stored block; when any is missing, every block
// goes back to its defaults, the user is told, and the file is written anew.
// A file that held something is first copied to "<name>.bak" (the next free
// "<name>.bakN" when that exists), and the message names the copy; when no
// copy can be made the file is not touched and the user is told so.
void CheckDefaultSettings();
