// The open click file: a BinaryFile (so that settings records are read and
// written on it like on any other file) with what the click records need on
// top: reads and writes at given 64-bit offsets that leave the file pointer
// where it was, and appends that either land whole or leave the file as it was.
//
// Every failure is reported by the return value, and the reason is kept
// (lastError, an errno value). A test can make the file behave like a full
// disk (limitSpace): writes through this class that would take the file
// beyond the limit write what fits and then fail with ENOSPC, as a real full
// disk does.
//
// One object per open file; it belongs to the GUI thread (the click-file
// life cycle opens and closes it, everything else borrows it).
#pragma once
#include "model/BinaryFile.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

class ClickFileStream : public BinaryFile {
public:
    using BinaryFile::BinaryFile;

    // Reads at offset; the bytes actually read (fewer at the end of the file).
    std::size_t readAt(std::uint64_t offset, void* buffer, std::size_t count);
    bool readExactAt(std::uint64_t offset, void* buffer, std::size_t count);
    // True only when every byte was written.
    bool writeAt(std::uint64_t offset, const void* buffer, std::size_t count);

    // Writes the pieces one after the other at the end of the file. Gives
    // the offset of the first byte, or nothing when any byte could not be
    // written; then the file is cut back to its length before the call, so
    // no partial record is left behind. The file pointer ends at the end
    // of the file.
    std::optional<std::uint64_t> append(std::span<const std::span<const std::byte>> pieces);

    // errno of the last failure of this class's reads and writes.
    int lastError() const { return lastError_; }

    // Test seam: the disk takes at most this many bytes of the file
    // (nothing: no limit).
    void limitSpace(std::optional<std::uint64_t> maxFileSize) { spaceLimit_ = maxFileSize; }

private:
    std::size_t writeSome(std::uint64_t offset, const void* buffer, std::size_t count);

    int lastError_ = 0;
    std::optional<std::uint64_t> spaceLimit_;
    std::vector<std::byte> record_;   // an appended record gathered for one write
};
