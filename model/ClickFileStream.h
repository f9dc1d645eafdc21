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
// The stream also knows which of its bytes hold records the program can
// trust: once a scan has walked the file, those it accepted and those
// appended since. Readers of records (the section loader) read nothing
// else, so a damaged tail the scan stopped at is never taken for clicks.
//
// It also knows which event numbers its click records carry (as the
// section loader reads them back): those the scan met and those of the
// clicks written since, so that a new event never takes a number that
// clicks of another section hold already.
//
// One object per open file; it belongs to the GUI thread (the click-file
// life cycle opens and closes it, everything else borrows it).
#pragma once
#include "model/BinaryFile.h"

#include <bitset>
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

    // A stretch of bytes [begin, end).
    struct Span {
        std::uint64_t begin;
        std::uint64_t end;
    };
    // The scan accepted the records within these spans (in file order, the
    // first from offset 0); what lies outside them is not trusted. Records
    // appended from here on are trusted too.
    void acceptRecords(std::vector<Span> spans);
    // Whether the bytes [offset, offset + count) lie within trusted records.
    // A stream never scanned (a file being recorded) trusts all its bytes.
    bool holdsAcceptedBytes(std::uint64_t offset, std::uint64_t count) const;
    // Whether the last scan met damage: it stopped before the end of the
    // file, or took a click whose fields are out of range. Opening such a
    // file writes nothing back into it.
    void noteScanDamage(bool damaged) { scanMetDamage_ = damaged; }
    bool scanMetDamage() const { return scanMetDamage_; }

    // An event number a click record of the file carries (0 is none). A
    // number stays noted while the file is open, also when the clicks that
    // carried it have been written again without it.
    void noteEventNumber(std::uint16_t number) { eventNumbers_.set(number); }
    bool carriesEventNumber(std::uint16_t number) const { return number != 0 && eventNumbers_.test(number); }

    // errno of the last failure of this class's reads and writes.
    int lastError() const { return lastError_; }

    // Test seam: the disk takes at most this many bytes of the file
    // (nothing: no limit).
    void limitSpace(std::optional<std::uint64_t> maxFileSize) { spaceLimit_ = maxFileSize; }

private:
    std::size_t writeSome(std::uint64_t offset, const void* buffer, std::size_t count);
    // A record appended at offset is trusted once a scan has set the bounds.
    void trustAppended(std::uint64_t offset, std::uint64_t count);

    // Trusted byte ranges, in file order; nothing until a scan.
    std::optional<std::vector<Span>> accepted_;
    int lastError_ = 0;
    std::optional<std::uint64_t> spaceLimit_;
    std::vector<std::byte> record_;   // an appended record gathered for one write
    bool scanMetDamage_ = false;
    std::bitset<65536> eventNumbers_;
};
