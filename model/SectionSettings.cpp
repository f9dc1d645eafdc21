/*
 * Reads and rewrites the settings blocks stored behind the header of a section-start record.
 * Reading seeks to the record, learns from its header which blocks are present, and takes those
 * the caller wants. Rewriting works on the file, or on the record held in memory while it waits
 * for room. Work on the file moves the position of the shared stream.
 */
#include "model/SectionSettings.h"

#include "model/ClickFileStream.h"
#include "model/ClickHeader.h"
#include "model/OpenFileState.h"
#include "model/ReadOnlyClickFile.h"
#include "model/SectionPoint.h"
#include "model/SettingsBlockTable.h"
#include "model/SettingsRecord.h"

#include <optional>

namespace {

// The mask of the section's start record, with the file positioned at its
// first block; nothing when no full header could be read.
std::optional<std::uint32_t> startRecordMask(const SectionPoint& section, int version)
{
    ClickHeader header;
    if (g_ClickFile->seek(static_cast<std::int64_t>(section.fileOffset)) < 0 ||
        g_ClickFile->read(&header, sizeof header) != sizeof header)
        return std::nullopt;
    const std::uint32_t mask = header.Mask();
    // Files below version 3 carry the old mask, which is converted so that it can be compared with
    // the caller's.
    return version < 3 ? ConvertOldSettingsMask(mask) : mask;
}

} // namespace

std::uint32_t ReadSectionSettings(std::uint32_t mask, SectionPoint* section, int version)
{
    if (!g_ClickFile)
        return 0;
    if (!section) {
        if (version < 3)
            mask = ConvertOldSettingsMask(mask);
        section = g_CurrentSection;
        // With no section at all there is no header to consult: reading starts where the stream
        // stands, and the caller's mask serves both as the blocks present and as the blocks
        // wanted.
        if (!section)
            return ReadSettingsBlocks(mask, mask, g_ClickFile, version);
    }
    const std::optional<std::uint32_t> present = startRecordMask(*section, version);
    if (!present)
        return 0;
    // The first mask says what the record holds, the second what to take from it: present 7 and
    // wanted 12 leave 4. Wanted blocks that the record lacks are left out.
    return ReadSettingsBlocks(*present, *present & mask, g_ClickFile, version);
}

plat::WithBoxes<std::uint32_t> UpdateSectionSettings(std::uint32_t mask, SectionPoint* section)
{
    if (!section)
        section = g_CurrentSection;
    if (!section || !g_ClickFile)
        return {0};
    if (ClickFileReadOnly())
        return {0, {ReadOnlyClickFileBox()}};
    plat::WithBoxes<std::uint32_t> updated;
    // A start record the file could not take yet is rewritten where it waits.
    if (!section->startWaitingForRoom.empty()) {
        updated.value = RewriteSettingsBlocks(mask, section->startWaitingForRoom, &updated.boxes);
        return updated;
    }
    // Rewriting starts at the record's header, so the stream must stand there first; if the seek
    // fails nothing is written.
    if (g_ClickFile->seek(static_cast<std::int64_t>(section->fileOffset)) < 0)
        return {0};
    updated.value = RewriteSettingsBlocks(mask, g_ClickFile, &updated.boxes);
    return updated;
}

plat::BoxMessages UpdateEverySectionSettings(std::uint32_t mask)
{
    plat::BoxMessages boxes;
    if (!g_ClickFile)
        return boxes;
    // Tested once before the loop, so the user gets a single refusal instead of one for each
    // section.
    if (ClickFileReadOnly())
        return {ReadOnlyClickFileBox()};
    // A message from one section does not stop the rest; the boxes are gathered in file order for
    // the caller to show.
    for (SectionPoint* section = FirstSection(); section; section = SectionNext(section)) {
        plat::BoxMessages sectionBoxes = UpdateSectionSettings(mask, section).boxes;
        boxes.insert(boxes.end(), sectionBoxes.begin(), sectionBoxes.end());
    }
    return boxes;
}

std::size_t SkipSettingsOfCurrentFile(std::uint32_t mask)
{
    return SkipSettingsBlocks(mask, g_ClickFile);
}
