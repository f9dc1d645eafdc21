// The block table: for each mask bit the global block, its stored size in
// current files and in version-2 files, the order in which a record stores
// its blocks, the translation of version-2 masks and the fix-ups applied to
// a block just read.
//
// Plain functions over the global blocks; GUI thread.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>

// Stored size of the block of one bit in a file of the given format version
// (versions below 3 use the version-2 sizes); 0 for a bit without a block.
std::size_t SettingsBlockSize(std::uint32_t bit, int version);
// The version-2 size (0 for a bit without a version-2 block).
std::size_t SettingsBlockSizeV2(std::uint32_t bit);
// The global block of one bit, or null.
void* SettingsBlockAddress(std::uint32_t bit);
// Version-2 mask to current mask.
std::uint32_t ConvertOldSettingsMask(std::uint32_t mask);

// Size of the block's global in memory (InputWaveFormat keeps two bytes
// more than it stores).
std::size_t SettingsBlockMemorySize(std::uint32_t bit);

// Total stored size of the blocks of a mask.
std::size_t SettingsMaskSize(std::uint32_t mask, int version);

// The 32 bits in the order a record of the given version stores its blocks:
// increasing bit order; version-2 records in increasing version-2 bit
// order, so the detection AnalysisParams (version-2 bit 0x80) comes after
// OfflineIdParams.
const std::array<std::uint32_t, 32>& SettingsRecordOrder(int version);

// Fix-ups of a block just read, on a copy of the block's memory (sizeof the
// block). Returns false when the block must not be applied at all (an
// InputWaveFormat without sample rate or channels).
bool FixLoadedBlock(std::uint32_t bit, void* block);
