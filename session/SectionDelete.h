// Taking one section out of the open click file: the bytes from its
// settings record up to the next section's record leave the file, the later
// bytes move down, and the later sections and their seek entries follow.
//
// Every read and write is checked. A failure part way through puts the
// moved bytes back and the deleted section's bytes with them, so the file,
// the section list and its offsets stay as they were; the file is only cut
// once every byte has reached its new place.
//
// Threads: GUI thread only.
#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

class ClickFileStream;
class SectionPoint;

// The file operations the move uses, so a test can make one of them fail.
struct SectionFileIo {
    std::function<std::int64_t()> size;
    // Bytes read at the offset (fewer only at the end or on a failure).
    std::function<std::size_t(std::uint64_t, void*, std::size_t)> readAt;
    // True only when every byte was written.
    std::function<bool(std::uint64_t, const void*, std::size_t)> writeAt;
    std::function<bool(std::uint64_t)> truncate;
};

// The operations on the open click file itself.
SectionFileIo FileIoOf(ClickFileStream& file);

// Bytes moved per read and write.
inline constexpr std::size_t kSectionMoveBlock = 2048;

// Removes the section's bytes from the file and shifts the later sections'
// offsets (and their seek entries) down. The SectionPoint itself is left to
// the caller. False when the file could not be changed: then nothing was
// changed and *why says what went wrong.
bool RemoveSectionBytes(const SectionPoint& section, const SectionFileIo& io, std::string* why);

// Deletes the section from the open click file: its bytes, then its
// tracked clicks, GPS fixes and clicks counted, and the section itself (no
// section is current when it was). False, with nothing changed, as
// RemoveSectionBytes.
bool DeleteSection(SectionPoint* section, std::string* why);
