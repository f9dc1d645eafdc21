#include "session/SectionDelete.h"

#include "model/ClickFileStream.h"
#include "model/ClickPoint.h"
#include "model/GpsThing.h"
#include "model/OpenFileState.h"
#include "model/PlotThing.h"
#include "model/SectionPoint.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <new>
#include <vector>

namespace {

bool ReadWhole(const SectionFileIo& io, std::uint64_t offset, void* buffer, std::size_t count)
{
    return io.readAt(offset, buffer, count) == count;
}

// Copies count bytes from one offset to another in blocks, in the order
// that never overwrites a byte before it was read (down: from the front,
// up: from the back). Gives the bytes copied before a failure.
std::uint64_t CopyRange(const SectionFileIo& io, std::uint64_t from, std::uint64_t to, std::uint64_t count)
{
    std::vector<unsigned char> block(kSectionMoveBlock);
    std::uint64_t done = 0;
    while (done < count) {
        const std::size_t n = static_cast<std::size_t>(std::min<std::uint64_t>(kSectionMoveBlock, count - done));
        // Moving up, the last block goes first.
        const std::uint64_t at = from < to ? count - done - n : done;
        if (!ReadWhole(io, from + at, block.data(), n) || !io.writeAt(to + at, block.data(), n))
            return done;
        done += n;
    }
    return done;
}

void ShiftLaterOffsets(const SectionPoint& section, std::uint64_t shift)
{
    for (SectionPoint* later = SectionNext(&section); later; later = SectionNext(later)) {
        later->fileOffset -= shift;
        for (ClickPoint* entry = later->firstClickPoint; entry; entry = ClickPoint::Next(entry))
            entry->fileOffset -= shift;
    }
    // Tracked-click markers keep where their click records lie.
    for (PlotThing* marker = PlotThing::First(); marker; marker = PlotThing::Next(marker))
        if (marker->section && marker->section->number > section.number)
            marker->recordOffset -= shift;
}

std::string Reason(const char* what)
{
    return std::string(what) + (errno ? std::string(": ") + std::strerror(errno) : std::string());
}

} // namespace

SectionFileIo FileIoOf(ClickFileStream& file)
{
    return {
        [&file] { return file.size(); },
        [&file](std::uint64_t offset, void* buffer, std::size_t count) { return file.readAt(offset, buffer, count); },
        [&file](std::uint64_t offset, const void* buffer, std::size_t count) {
            return file.writeAt(offset, buffer, count);
        },
        [&file](std::uint64_t length) { return file.truncate(static_cast<std::int64_t>(length)); },
    };
}

bool RemoveSectionBytes(const SectionPoint& section, const SectionFileIo& io, std::string* why)
{
    errno = 0;
    const std::int64_t fileSize = io.size();
    const std::uint64_t start = section.fileOffset;
    const SectionPoint* next = SectionNext(&section);
    if (fileSize < 0 || start > static_cast<std::uint64_t>(fileSize)) {
        *why = Reason("Cannot find the section in the file");
        return false;
    }
    if (!next) {
        if (!io.truncate(start)) {
            *why = Reason("Cannot shorten the file");
            return false;
        }
        return true;
    }
    const std::uint64_t end = next->fileOffset;
    if (end < start || end > static_cast<std::uint64_t>(fileSize)) {
        *why = "The sections of the file are out of order";
        return false;
    }
    const std::uint64_t shift = end - start;
    const std::uint64_t tail = static_cast<std::uint64_t>(fileSize) - end;

    // The deleted bytes are kept until the move has succeeded, so that a
    // failure can put the file back as it was.
    std::vector<unsigned char> removed;
    try {
        removed.resize(static_cast<std::size_t>(shift));
    } catch (const std::bad_alloc&) {
        *why = "Not enough memory to delete the section";
        return false;
    }
    if (!ReadWhole(io, start, removed.data(), removed.size())) {
        *why = Reason("Cannot read the section");
        return false;
    }
    const std::uint64_t moved = CopyRange(io, end, start, tail);
    if (moved == tail && io.truncate(start + tail)) {
        ShiftLaterOffsets(section, shift);
        return true;
    }
    *why = Reason(moved == tail ? "Cannot shorten the file" : "Cannot move the later sections");
    // Undo: the moved bytes back up to their places, then the section.
    const int saved = errno;
    if (CopyRange(io, start, end, moved) != moved || !io.writeAt(start, removed.data(), removed.size()))
        *why += " - the file could not be restored";
    errno = saved;
    return false;
}

bool DeleteSection(SectionPoint* section, std::string* why)
{
    if (!RemoveSectionBytes(*section, FileIoOf(*g_ClickFile), why))
        return false;
    PlotThing::DeleteByOwner(section);
    GPSTHING::DeleteSection(section);
    g_FileClickCount -= std::min(g_FileClickCount, section->clicks);
    // Clears the current section when it is this one.
    SectionPoint* const current = g_CurrentSection == section ? nullptr : g_CurrentSection;
    delete section;
    g_CurrentSection = current;
    return true;
}
