#include "model/SettingsRecord.h"

#include "model/BinaryFile.h"
#include "model/ClickFileStream.h"
#include "model/ClickHeader.h"
#include "model/OpenFileState.h"
#include "model/SettingsBlockTable.h"
#include "model/SettingsBlocks.h"
#include "model/SettingsLock.h"
#include "model/SettingsRanges.h"
#include "platform/core/Seams.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstring>
#include <span>

namespace {

constexpr int kCurrentVersion = kCurrentFormatVersion;
constexpr std::size_t kLargestBlock = 512;   // above every block's stored and memory size

// Reads, writes and skips of the record walk.
struct BinaryFileIo {
    BinaryFile& file;
    std::size_t read(void* buffer, std::size_t bytes) { return file.read(buffer, bytes); }
    bool write(const void* buffer, std::size_t bytes) { return file.write(buffer, bytes) == bytes; }
    bool skip(std::size_t bytes)
    {
        return file.seek(static_cast<std::int64_t>(bytes), BinaryFile::Origin::Current) >= 0;
    }
};

// The same over a record held in memory.
struct MemoryIo {
    std::span<unsigned char> bytes;
    std::size_t at = 0;
    std::size_t read(void* buffer, std::size_t count)
    {
        const std::size_t got = std::min(count, bytes.size() - at);
        std::memcpy(buffer, bytes.data() + at, got);
        at += got;
        return got;
    }
    bool write(const void* buffer, std::size_t count)
    {
        if (count > bytes.size() - at)
            return false;
        std::memcpy(bytes.data() + at, buffer, count);
        at += count;
        return true;
    }
    bool skip(std::size_t count)
    {
        if (count > bytes.size() - at)
            return false;
        at += count;
        return true;
    }
};

// The stored bytes of one block as it is written now; the caller holds the
// settings lock. A written click-file header always carries the current
// format version: an old file's version, loaded while it was open, must not
// travel into new files.
void copyStoredBytes(std::uint32_t bit, unsigned char* out)
{
    const std::size_t size = SettingsBlockSize(bit, kCurrentVersion);
    std::memcpy(out, SettingsBlockAddress(bit), size);
    if (bit == BitClickFileHeader) {
        const ClickFileHeader header = NewClickFileHeader();
        std::memcpy(out, &header, size);
    }
}

// One block's stored bytes, taken under the settings lock.
std::vector<unsigned char> blockSnapshot(std::uint32_t bit)
{
    std::vector<unsigned char> bytes(SettingsBlockSize(bit, kCurrentVersion));
    if (!bytes.empty()) {
        std::lock_guard<std::mutex> guard(SettingsLock());
        copyStoredBytes(bit, bytes.data());
    }
    return bytes;
}

template <class Io>
std::uint32_t writeRecord(std::uint32_t mask, Io io)
{
    const ClickHeader header = MakeSettingsHeader(mask);
    if (!io.write(&header, sizeof header))
        return 0;
    std::uint32_t written = 0;
    for (std::uint32_t bit : SettingsRecordOrder(kCurrentVersion)) {
        if (!(mask & bit))
            continue;
        const std::vector<unsigned char> bytes = blockSnapshot(bit);
        if (!io.write(bytes.data(), bytes.size()))
            break;
        written |= bit;
    }
    return written;
}

// Reads one block of a record into a copy of its global; applies the copy
// only when the whole block came and its fix-ups accept it.
template <class Io>
bool readBlock(std::uint32_t bit, int version, Io& io, bool& apply, RefusedSettings* refused)
{
    const std::size_t stored = SettingsBlockSize(bit, version);
    const std::size_t memory = SettingsBlockMemorySize(bit);
    apply = false;
    if (stored == 0)
        return true;
    std::array<unsigned char, kLargestBlock> raw{};
    if (io.read(raw.data(), stored) != stored)
        return false;

    std::array<unsigned char, kLargestBlock> block{};
    {
        std::lock_guard<std::mutex> guard(SettingsLock());
        std::memcpy(block.data(), SettingsBlockAddress(bit), memory);
    }
    // A version-2 section time has no end reason: it must not keep the one
    // of the section read before.
    if (bit == BitSectionTime && stored < memory)
        std::memset(block.data() + stored, 0, memory - stored);
    // A version-2 PlaybackParams carries 4 bytes more than the block.
    std::memcpy(block.data(), raw.data(), stored < memory ? stored : memory);
    // A version-2 analysis block ends before the scale of its frequencies:
    // the scale left from the block in memory is not its own.
    constexpr std::size_t unitAt = offsetof(AnalysisParams, frequencyUnit);
    if ((bit == BitOfflineAnalysisParams || bit == BitDetectionAnalysisParams) && stored <= unitAt)
        block[unitAt] = 0;
    // The fix-ups mend what old files hold; a value the settings pages
    // would still refuse then takes its built-in value.
    const std::array<unsigned char, kLargestBlock> asStored = block;
    if (!FixLoadedBlock(bit, block.data()))
        return true;   // read in full, but not usable
    KeepSettingsInRange(bit, block.data(), asStored.data(), refused);
    {
        std::lock_guard<std::mutex> guard(SettingsLock());
        std::memcpy(SettingsBlockAddress(bit), block.data(), memory);
    }
    apply = true;
    return true;
}

template <class Io>
std::uint32_t readBlocks(std::uint32_t present, std::uint32_t wanted, Io io, int version, RefusedSettings* refused)
{
    std::uint32_t read = 0;
    for (std::uint32_t bit : SettingsRecordOrder(version)) {
        if (!(present & bit))
            continue;
        if (!(wanted & bit)) {
            if (!io.skip(SettingsBlockSize(bit, version)))
                break;
            continue;
        }
        bool applied = false;
        if (!readBlock(bit, version, io, applied, refused))
            break;
        if (applied || SettingsBlockSize(bit, version) == 0)
            read |= bit;
    }
    return read;
}

// Adds the box to boxes, when given; 0 for the refusing function to return.
std::uint32_t refuse(plat::BoxMessages* boxes, const char* text)
{
    if (boxes)
        boxes->push_back({text, "Error", plat::MB_OK | plat::MB_ICONERROR});
    return 0;
}

template <class Io>
std::uint32_t rewriteBlocks(std::uint32_t mask, Io io, plat::BoxMessages* boxes)
{
    ClickHeader header;
    if (io.read(&header, sizeof header) != sizeof header)
        return 0;
    if (header.KindOf() != RecordKind::Settings)
        return refuse(boxes, "This is a click - not a section mark ");
    const std::uint32_t held = header.Mask();
    std::uint32_t rewritten = 0;
    for (std::uint32_t bit : SettingsRecordOrder(kCurrentVersion)) {
        if (!(held & bit))
            continue;
        if (mask & bit) {
            const std::vector<unsigned char> bytes = blockSnapshot(bit);
            if (!io.write(bytes.data(), bytes.size()))
                break;
            rewritten |= bit;
        } else if (!io.skip(SettingsBlockSize(bit, kCurrentVersion))) {
            break;
        }
    }
    return rewritten;
}

} // namespace

std::vector<unsigned char> BuildSettingsRecord(std::uint32_t mask)
{
    const ClickHeader header = MakeSettingsHeader(mask);
    std::vector<unsigned char> record(sizeof header + SettingsMaskSize(mask, kCurrentVersion));
    std::memcpy(record.data(), &header, sizeof header);
    std::size_t at = sizeof header;
    std::lock_guard<std::mutex> guard(SettingsLock());
    for (std::uint32_t bit : SettingsRecordOrder(kCurrentVersion)) {
        if (mask & bit) {
            copyStoredBytes(bit, record.data() + at);
            at += SettingsBlockSize(bit, kCurrentVersion);
        }
    }
    return record;
}

std::uint32_t WriteSettingsRecord(std::uint32_t mask, BinaryFile* file, plat::BoxMessages* boxes)
{
    if (!file || !file->isOpen())
        return refuse(boxes, "No file");
    return writeRecord(mask, BinaryFileIo{*file});
}

std::uint32_t AppendSettingsRecord(std::uint32_t mask, ClickFileStream* file, std::uint64_t* recordOffset,
                                   plat::BoxMessages* boxes)
{
    if (!file)
        file = g_ClickFile;
    if (!file)
        return refuse(boxes, "No file");
    const std::vector<unsigned char> record = BuildSettingsRecord(mask);
    const std::span<const std::byte> piece(reinterpret_cast<const std::byte*>(record.data()), record.size());
    const std::span<const std::byte> pieces[] = {piece};
    const auto offset = file->append(pieces);
    if (!offset)
        return 0;
    if (recordOffset)
        *recordOffset = *offset;
    return mask;
}

std::uint32_t AppendSettingsRecord(std::uint32_t mask, BinaryFile* file, plat::BoxMessages* boxes)
{
    if (file && file->isOpen())
        file->seek(0, BinaryFile::Origin::End);
    return WriteSettingsRecord(mask, file, boxes);
}

std::uint32_t ReadSettingsBlocks(std::uint32_t present, std::uint32_t wanted, BinaryFile* file, int version,
                                 RefusedSettings* refused)
{
    if (!file || !file->isOpen())
        return 0;
    return readBlocks(present, wanted, BinaryFileIo{*file}, version, refused);
}


std::uint32_t RewriteSettingsBlocks(std::uint32_t mask, BinaryFile* file, plat::BoxMessages* boxes)
{
    if (!file || !file->isOpen())
        return 0;
    return rewriteBlocks(mask, BinaryFileIo{*file}, boxes);
}


std::uint32_t RewriteSettingsBlocks(std::uint32_t mask, std::vector<unsigned char>& record, plat::BoxMessages* boxes)
{
    return rewriteBlocks(mask, MemoryIo{record}, boxes);
}

std::size_t SkipSettingsBlocks(std::uint32_t mask, BinaryFile* file)
{
    if (!file || !file->isOpen())
        return 0;
    const std::size_t total = SettingsMaskSize(mask, kCurrentVersion);
    BinaryFileIo{*file}.skip(total);
    return total;
}

