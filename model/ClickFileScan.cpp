/*
 * Opens a click file and builds its sections, GPS fixes and tracked clicks in one walk.
 * AnalyseClickFile settles the format version first, converting an old file, and then calls
 * ScanClickFile. That walk steps from record to record and passes each accepted one to a local
 * function, which attaches clicks and fixes to the section started last, so records must be taken
 * in file order. Where reading stops, it searches for the next section start and goes on from
 * there, noting spans read and gaps. The spans go to the stream at the end, and the gaps into one
 * message.
 */
#include "model/ClickFileScan.h"

#include "model/ClickFileConvert.h"
#include "model/ClickFileGaps.h"
#include "model/ClickFileScanReader.h"
#include "model/ClickFileStream.h"
#include "model/DefaultsFile.h"
#include "model/GpsThing.h"
#include "model/OpenFileState.h"
#include "model/PlotThing.h"
#include "model/SectionPoint.h"
#include "model/SettingsBlocks.h"
#include "model/SettingsLock.h"
#include "model/SettingsRanges.h"
#include "model/SettingsRecord.h"
#include "platform/core/Seams.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <utility>
#include <vector>

namespace {

std::function<void(int)> g_setMode;

constexpr int kModeConvertingFile = 8192;
constexpr int kModeMakingMap = 4096;

void SetMode(int mode)
{
    if (g_setMode)
        g_setMode(mode);
}

// Reads the file header into ClickFileHeader; false when the file is shorter.
bool ReadFileHeader(ClickFileStream& file)
{
    ClickFileHeader header;
    if (!file.readExactAt(0, &header, sizeof header))
        return false;
    // The lock is taken only after the read succeeded, so a file that is too short leaves the
    // previous global header in place.
    std::lock_guard<std::mutex> guard(SettingsLock());
    g_ClickFileHeader = header;
    return true;
}

int FormatVersion() { return LockedCopy(g_ClickFileHeader).formatVersion; }

// A section start: its blocks become the settings in force, and its
// SectionTime gives the section.
SectionPoint* StartSection(ClickFileStream& file, const ClickHeader& header, std::uint64_t offset,
                           const plat::BoxAsker& ask, bool interactive, RefusedSettings& refused)
{
    const std::uint32_t mask = header.Mask();
    // ReadSettingsBlocks is given no offset: it reads from the file pointer, which must therefore
    // stand just behind the record header.
    file.seek(static_cast<std::int64_t>(offset + sizeof(ClickHeader)));
    if (ReadSettingsBlocks(mask, mask, &file, kCurrentFormatVersion, &refused) == 0)
        ask({"Unable to read structures from click file", "Error", plat::MB_OK | plat::MB_ICONERROR});
    // Reading the blocks has put this section's time into the global, so it must be copied now,
    // before the next section start replaces it.
    const SectionTime time = LockedCopy(g_SectionTime);
    auto* section = new SectionPoint(offset, time.start, time.durationSamples, time.endReason);
    if (section->duration == 0 && interactive)
        ask({"Invalid section duration - probably caused by a crash. Will Repair automatically", "Warning",
             plat::MB_OK | plat::MB_ICONWARNING});
    return section;
}

} // namespace

void InstallScanModeSetter(std::function<void(int)> setMode) { g_setMode = std::move(setMode); }

void ScanClickFile(ClickFileStream& file, const plat::BoxAsker& ask, bool interactive)
{
    ProgressWindow progressWindow("Analysing Click File Structure");
    ClickFileScanReader reader(file);
    ScanProgress progress(reader.length());
    g_FileClickCount = 0;

    SectionPoint* section = nullptr;
    bool repair = false;   // the section's duration was never written
    bool damaged = false;
    RefusedSettings refused;   // values of the section starts that were not used
    // Acts on one accepted record. section and repair carry over from call to call: a settings
    // record sets both, and the clicks and fixes after it use them until the next one.
    const auto take = [&](const ClickHeader& header, std::uint64_t offset) {
        switch (header.KindOf()) {
        case RecordKind::Settings:
            section = StartSection(file, header, offset, ask, interactive, refused);
            repair = section->duration == 0;
            break;
        case RecordKind::Click:
            if (!section)
                break;   // before the first section start: in no section
            damaged = damaged || !header.FieldsInRange();
            section->CountClick(offset, header.StartSample);
            // Each click overwrites the duration, so the last one decides: StartSample 96000 with
            // 200 samples gives 96200.
            if (repair)
                section->duration = header.StartSample + header.Samples;
            ++g_FileClickCount;
            file.noteEventNumber(header.StoredEventNumber());
            if (header.Tracked == 1)
                new PlotThing(header, offset, section);
            break;
        case RecordKind::Gps:
            if (section) {
                GPSINFO fix;
                std::copy_n(reader.at(offset + sizeof(ClickHeader), sizeof fix), sizeof fix,
                            reinterpret_cast<std::byte*>(&fix));
                auto* thing = new GPSTHING(fix, section);
                // Every fix gets its own GPSTHING, but the section points only to its first.
                if (!section->firstFix)
                    section->firstFix = thing;
            }
            break;
        case RecordKind::Noise:
        case RecordKind::Skipped:
            break;
        }
    };

    std::vector<ClickFileStream::Span> read;
    std::vector<ClickFileGap> gaps;
    std::uint64_t from = 0;
    std::uint64_t offset = kClickFileHeaderBytes;
    for (;;) {
        // A record cut short, or bytes that begin no record, end what can
        // be read in a row. Each record is taken once the next one has been
        // found to begin a record: a length that was damaged can make the
        // last record seem to hold the next section start.
        std::optional<std::pair<ClickHeader, std::uint64_t>> last;
        // Steps on while the bytes form whole records. last always trails by one: when the loop
        // ends it holds a record that has been stepped over but not yet taken, and the code below
        // decides its fate.
        while (const auto record = reader.recordAt(offset, kCurrentFormatVersion)) {
            if (!record->header.BeginsARecord())
                break;
            if (last)
                take(last->first, last->second);
            last.emplace(record->header, offset);
            offset = record->next;
            progress.advance(offset);
        }
        // The records ran up to the end of the file, so nothing can contradict the last one.
        if (offset >= reader.length()) {
            if (last)
                take(last->first, last->second);
            read.push_back({from, offset});
            break;
        }
        // Reading goes on at the next section start after the damage, when
        // one lies near enough.
        const auto next = FindSectionStart(reader, last ? last->second + 1 : offset + 1);
        // Example: the last record begins at 1000 and its length leads to 5000. The search starts
        // at 1001 and finds a section start at 3000, inside that record. The record is dropped,
        // and the gap becomes 1000 to 3000. Had the section start been at 6000, the record would
        // be taken and the gap would begin at 5000.
        if (last && next && *next < offset)
            offset = last->second;   // the last record runs over a section start: it is none
        else if (last)
            take(last->first, last->second);
        // The first span begins at 0 and so includes the file header. This must follow the choice
        // above, which may have moved offset back.
        read.push_back({from, offset});
        ClickFileGap gap{offset, reader.length(), section ? section->number : 0, 0};
        if (next) {
            gap.to = *next;
            // The section at the resume point has not been created yet, so its number is worked
            // out as one above the last, or 1 when there is none.
            gap.resumedSection = (LastSection() ? LastSection()->number : 0) + 1;
        }
        gaps.push_back(gap);
        if (!next)
            break;
        // The search began at least one byte past the last record's start, or past offset, so each
        // round starts further on than the one before and the loop ends.
        from = offset = *next;
    }
    file.acceptRecords(std::move(read));
    file.noteScanDamage(damaged || !gaps.empty());
    if (!refused.empty())
        ask(RefusedSettingsMessage(file.path().string(), refused));
    if (!gaps.empty())
        ask(UnreadPartsMessage(file.path(), gaps));
}

bool AnalyseClickFile(const plat::BoxAsker& ask, bool interactive)
{
    if (!g_ClickFile || !g_ClickFile->isOpen())
        return false;
    // Without a readable header the global still holds older values, so the version is not taken
    // from it.
    const int version = ReadFileHeader(*g_ClickFile) ? FormatVersion() : kCurrentFormatVersion;
    const FormatVersionHandling handling = HandlingOfFormatVersion(version);
    if (handling == FormatVersionHandling::Refuse) {
        ask(UnknownFormatVersion(version));
        return false;
    }
    if (handling == FormatVersionHandling::Convert) {
        if (interactive) {
            char text[64];
            std::snprintf(text, sizeof text, "Old file format %d Convert file ?", version);
            if (ask({text, "Warning", plat::MB_OKCANCEL | plat::MB_ICONWARNING}) == plat::IDCANCEL) {
                g_ClickFile->close();
                return false;
            }
        }
        SetMode(kModeConvertingFile);
        if (!ConvertOldClickFile(ask, version))
            return false;
        // The global header was read before the conversion, so it is read again from the file as
        // it now stands.
        ReadFileHeader(*g_ClickFile);
        SetMode(kModeMakingMap);
    }
    ScanClickFile(*g_ClickFile, ask, interactive);
    // Loaded after the scan, because every section start writes its own blocks into the same
    // global settings and could replace what was loaded earlier.
    plat::BoxMessages boxes;
    LoadDefaultSettings(BitPlaybackParams, &boxes);
    for (const plat::BoxMessage& box : boxes)
        ask(box);
    return true;
}
