// Buffered sequential reading of click-file records for the walks over a
// file (the scan, the conversion, loading a section for the display or the
// statistics): the file is read in large blocks, so walking a file of a
// million small records costs about as much as reading its bytes once.
// Also the size of each record kind's payload, and the pace at which such
// walks show their progress.
//
// One reader per walk, on the thread that owns the file (the GUI thread);
// the file is not written while its reader is in use.
#pragma once
#include "model/ClickHeader.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

class ClickFileStream;

// The click-file header: the ClickFileHeader settings block at offset 0.
inline constexpr std::uint64_t kClickFileHeaderBytes = 18;
inline constexpr std::size_t kGpsRecordBytes = 61;

// A whole record as a walk steps onto it: its header and where the next
// record starts.
struct ClickRecord {
    ClickHeader header;
    std::uint64_t next = 0;
};

class ClickFileScanReader {
public:
    explicit ClickFileScanReader(ClickFileStream& file, std::size_t blockBytes = std::size_t{1} << 20);

    // The file's length when the reader was made.
    std::uint64_t length() const { return length_; }
    // count bytes at offset, good until the next call; null when the file
    // ends before them.
    const std::byte* at(std::uint64_t offset, std::size_t count);
    // The record header at offset, if 36 bytes are there.
    std::optional<ClickHeader> headerAt(std::uint64_t offset);
    // The record at offset of a file of that format version, when its
    // header is there, its kind is known and its payload lies within the
    // file; nothing where a walk ends.
    std::optional<ClickRecord> recordAt(std::uint64_t offset, int version);
    // The record at offset of the open file (current format) as the scan
    // stepped over it; nothing where the scan stopped or never went: a
    // header cut short, a kind the scan does not know, or bytes outside the
    // records it accepted (ClickFileStream::holdsAcceptedBytes). Walks over
    // a scanned file (loading a section) read exactly the scan's records. A
    // payload cut short since the scan still gives its record.
    std::optional<ClickRecord> acceptedRecordAt(std::uint64_t offset);

private:
    ClickFileStream& file_;
    std::uint64_t length_ = 0;
    std::size_t blockBytes_;
    std::vector<std::byte> buffer_;
    std::uint64_t bufferStart_ = 0;
    std::size_t bufferBytes_ = 0;
};

// Bytes after the 36-byte header of a record of a file of the given format
// version; nothing for a kind that ends the walk. A settings record's mask
// is taken as stored: the caller gives the mask in the file's own bit order
// (ClickRecordMask).
std::optional<std::uint64_t> ClickRecordPayload(const ClickHeader& header, int version);
// The current-format mask of a settings record of that version (version-2
// files and older use the version-2 bit order).
std::uint32_t ClickRecordMask(const ClickHeader& header, int version);

// When a loop over many records shows its progress: at most every 100 ms
// (the pop-up's own pace), with the clock read only every 256 records.
class ProgressPace {
public:
    ProgressPace();
    // Counts a record; true when the progress is to be shown now.
    bool due();

private:
    std::uint32_t records_ = 0;
    std::uint32_t lastShown_;
};

// Shows the percentage done of a walk over a file in the progress pop-up
// (plat::progress()) at that pace.
class ScanProgress {
public:
    explicit ScanProgress(std::uint64_t total) : total_(total ? total : 1) {}
    void advance(std::uint64_t done);

private:
    std::uint64_t total_;
    ProgressPace pace_;
};

// The progress pop-up with its text, shown for the life of a walk.
class ProgressWindow {
public:
    explicit ProgressWindow(const char* text);
    ~ProgressWindow();
    ProgressWindow(const ProgressWindow&) = delete;
    ProgressWindow& operator=(const ProgressWindow&) = delete;
};
