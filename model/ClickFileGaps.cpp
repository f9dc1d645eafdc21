/*
 * Finds where reading can resume after a damaged stretch of a click file, and words the warning
 * about what was skipped. The search walks the file in blocks, jumps between possible kind bytes
 * and accepts the first header that passes IsSectionStart. The message builder is separate and
 * works only from the list of gaps it is given.
 */
#include "model/ClickFileGaps.h"

#include "model/ClickFileScanReader.h"
#include "model/SettingsBlockTable.h"
#include "model/SettingsBlocks.h"
#include "platform/core/Seams.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <string>

namespace {

constexpr std::uint32_t kKnownBlocks = 0x3FFFFF;

// Damaged data can hold the right kind byte by chance, so the mask must also include the section
// time, name no unknown block and describe settings that fit in the file. At least a whole header
// must remain after offset, or the unsigned subtraction would wrap.
bool IsSectionStart(const ClickHeader& header, std::uint64_t offset, std::uint64_t length)
{
    const std::uint32_t mask = header.Mask();
    if (header.KindOf() != RecordKind::Settings || !header.BeginsARecord() || !(mask & BitSectionTime) ||
        (mask & ~kKnownBlocks) != 0)
        return false;
    return SettingsMaskSize(mask, kCurrentFormatVersion) <= length - offset - sizeof(ClickHeader);
}

std::string Bytes(std::uint64_t count) { return std::to_string(count) + (count == 1 ? " byte" : " bytes"); }

} // namespace

std::optional<std::uint64_t> FindSectionStart(ClickFileScanReader& reader, std::uint64_t from)
{
    constexpr std::size_t kBlock = std::size_t{1} << 20;
    constexpr std::size_t kHeader = sizeof(ClickHeader);
    constexpr std::size_t kKindAt = offsetof(ClickHeader, Kind);
    const std::uint64_t length = reader.length();
    // The search limit applies to where a header starts; its bytes may reach beyond it.
    const std::uint64_t stop = std::min(length, from + kSectionSearchBytes);   // no candidate starts here or later
    std::uint64_t at = from;
    while (at < stop && length - at >= kHeader) {
        const std::size_t count = static_cast<std::size_t>(std::min<std::uint64_t>(kBlock, length - at));
        const std::byte* bytes = reader.at(at, count);
        if (!bytes)
            return std::nullopt;
        // The candidates whose whole header lies in this block, found by
        // their kind byte.
        const std::size_t candidates =
            static_cast<std::size_t>(std::min<std::uint64_t>(count - kHeader + 1, stop - at));
        for (std::size_t i = 0; i < candidates; ++i) {
            // Starts at the kind byte of candidate i and covers one byte for each candidate left,
            // so a match always belongs to a header that lies whole in the block.
            const void* kind = std::memchr(bytes + i + kKindAt, static_cast<int>(RecordKind::Settings), candidates - i);
            if (!kind)
                break;
            // Steps back from the kind byte to the start of its header. If that header is
            // rejected, the loop goes on with the next byte.
            i = static_cast<std::size_t>(static_cast<const std::byte*>(kind) - bytes) - kKindAt;
            ClickHeader header;
            // Copied out because a candidate may start at any byte, without the alignment a
            // ClickHeader needs.
            std::memcpy(&header, bytes + i, kHeader);
            if (IsSectionStart(header, at + i, length))
                return at + i;
        }
        // Advances by the starts tested, not the bytes read, so that headers across a block edge
        // are found. With 36-byte headers, a full block of 1048576 bytes tests 1048541 starts and
        // the next begins 35 bytes before its end.
        at += candidates;
    }
    return std::nullopt;
}

plat::BoxMessage UnreadPartsMessage(const std::filesystem::path& file, const std::vector<ClickFileGap>& gaps)
{
    std::string text = "The click file " + file.string() + " is damaged and was not read in full. The file is left as it is.";
    for (const ClickFileGap& gap : gaps) {
        text += "\nReading stopped at byte " + std::to_string(gap.from);
        // Section 0 marks a gap after which reading did not resume, so there is no later section
        // to name.
        if (gap.resumedSection == 0) {
            text += ": the rest of the file (" + Bytes(gap.to - gap.from) + ") was not read.";
            continue;
        }
        text += " and went on at byte " + std::to_string(gap.to) + ", the next section start found (now section " +
                std::to_string(gap.resumedSection) + "): " + Bytes(gap.to - gap.from) + " were not read";
        // A cut section of 0 means that no section lost clicks from its end, and the clause is
        // left out.
        if (gap.cutSection != 0)
            text += ", with the clicks of section " + std::to_string(gap.cutSection) + " after byte " +
                    std::to_string(gap.from);
        text += "; any sections that began there are missing.";
    }
    return {text, "Warning", plat::MB_OK | plat::MB_ICONWARNING};
}
