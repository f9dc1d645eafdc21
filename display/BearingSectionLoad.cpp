// Loading the current section's clicks into the bearing/time display and
// choosing the visible sub-range of the click list.
#include "display/BearingTimeDisplay.h"

#include "acquisition/DetectionCommand.h"
#include "app/MessageInfo.h"
#include "app/ProgressInfo.h"
#include "display/PowerCorrStandIn.h"
#include "display/SafeNumbers.h"
#include "identification/EventDatabaseStandIn.h"
#include "identification/Events.h"
#include "model/ChannelGroup.h"
#include "model/ClickFileStream.h"
#include "model/ClickList.h"
#include "model/ClickPoint.h"
#include "model/LocalDefaultsFile.h"
#include "model/NoiseThing.h"
#include "model/OldClick.h"
#include "model/OldClickServices.h"
#include "model/OpenFileState.h"
#include "model/SecondLevelTests.h"
#include "model/SectionPoint.h"
#include "model/SectionSettings.h"
#include "model/SettingsBlocks.h"
#include "platform/core/Seams.h"

#include <algorithm>
#include <optional>

namespace {

constexpr std::uint32_t kLockedSettingsMask = 0x2A807B;
constexpr int kModeDetecting = 2;

bool DatabaseEnabled()
{
    return g_EventStorageParams.databaseEnabled != 0;
}

// Payload bytes that follow a header of each kind while skipping.
std::uint64_t PayloadBytes(const ClickHeader& header)
{
    return header.KindOf() == RecordKind::Gps ? 61u : 4ull * header.Samples;
}

// Walks the records from position to the first click that starts after
// the load start. Nothing: the load ends (end of file or the next section).
std::optional<std::uint64_t> FindFirstToLoad(ClickFileStream& file, std::uint64_t position, std::uint32_t start)
{
    for (;;) {
        if (file.seek(static_cast<std::int64_t>(position)) < 0)
            return position;
        ClickHeader header;
        const std::size_t got = file.read(&header, sizeof header);
        if (got < sizeof header)
            return std::nullopt;
        if (header.KindOf() == RecordKind::Settings)
            return std::nullopt;
        const auto kind = header.KindOf();
        const bool click = kind != RecordKind::Gps && kind != RecordKind::Noise && header.Kind != 4;
        if (click && header.StartSample > start)
            return position;
        position += sizeof header + PayloadBytes(header);
    }
}

} // namespace

void BearingTimeDisplay::UpdateDisplay(int mode)
{
    SectionPoint* section = g_CurrentSection;
    if (!section)
        return;
    plot_.ResetTimeWindow(mode);
    if (static_cast<std::int64_t>(section->number) != loadedSection_) {
        if (DatabaseEnabled() && loadedSection_ >= 0)
            oldClickServices().FlushDatabase();
        LoadSectionClicks(0, section->duration);
        loadedSection_ = static_cast<std::int32_t>(section->number);
        RebuildEventsFromClicks();
        if (DatabaseEnabled())
            CheckOrphanClicks();
    }
    FindVisibleRange();
    if (mode != 4)
        Redraw(true);
    if (mode == 2)
        RefreshPowerCorrReferences();
    ShowPositionAtStart();
}

void BearingTimeDisplay::LoadSectionClicks(std::int64_t start, std::uint32_t end)
{
    SectionPoint* section = g_CurrentSection;
    ClickFileStream* file = g_ClickFile;
    if (plat::applicationMode() == kModeDetecting || !file || !section)
        return;
    loadedStart_ = std::max<std::int64_t>(start, 0);
    loadedEnd_ = end;

    plot_.SelectClick(nullptr, SelectQuiet);
    // Clicks that cannot be written stay in memory; nothing is loaded over them.
    if (!OldClick::FlushBefore(0xFFFFFFFFu))
        return;
    NoiseThing::DeleteAll();
    g_ChannelGroups.Clear();
    clickCount_ = 0;
    reprocessed_ = 0;

    ClickHeader header;
    if (file->seek(static_cast<std::int64_t>(section->fileOffset)) < 0 ||
        file->read(&header, sizeof header) != sizeof header || header.KindOf() != RecordKind::Settings) {
        plat::messageBox(DisplayOwner(), "No sensible start to file section !", "Error", plat::MB_OK);
        return;
    }
    if (g_FileLocked) {
        ReadSectionSettings(kLockedSettingsMask, nullptr, 5);
        LoadLocalSettings();
    } else {
        SkipSettingsOfCurrentFile(header.Mask());
    }
    if (section->clicks == 0)
        return;

    // Start one longest interval early, at the seek-index entry before that.
    const double rate = DisplaySampleRate();
    const std::int64_t margin = std::max<std::int64_t>(SaturateTo<std::int64_t>(rate * g_DisplayParams.maxIci), 0);
    const auto searchStart = static_cast<std::uint32_t>(std::clamp<std::int64_t>(loadedStart_ - margin, 0, 0xFFFFFFFFll));
    std::uint64_t position = static_cast<std::uint64_t>(std::max<std::int64_t>(file->position(), 0));
    for (const ClickPoint* entry = section->firstClickPoint; entry && entry->startSample <= searchStart;
         entry = ClickPoint::Next(entry))
        position = entry->fileOffset;

    const auto first = FindFirstToLoad(*file, position, static_cast<std::uint32_t>(std::min<std::int64_t>(loadedStart_, 0xFFFFFFFFll)));
    int unprocessed = 0;
    if (first) {
        position = *first;
        ShowProgress(DisplayOwner(), 0, static_cast<int>(section->clicks), 0, "Loading clicks from file");
        while (file->seek(static_cast<std::int64_t>(position)) >= 0 &&
               file->read(&header, sizeof header) == sizeof header && header.KindOf() != RecordKind::Settings) {
            std::uint64_t next = position + sizeof header;
            switch (header.KindOf()) {
            case RecordKind::Click: {
                ++clickCount_;
                SetProgress(clickCount_);
                OldClick* click = OldClick::OldClickFromFile(position);
                if (header.Flags & ClickFlagUnprocessed)
                    ++unprocessed;
                if (header.EventId == 0)
                    header.EventId = static_cast<std::uint16_t>(static_cast<std::int8_t>(header.EventColour));
                if (header.Channels == 0)
                    header.Channels = 3;
                click->HeaderSet(1) = header;
                ClickHeader database = header;
                database.EventColour = 0;
                database.Flags = 0;
                database.Coda = 0;
                database.Tracked = 0;
                database.EventId = 0;
                click->HeaderSet(2) = database;
                click->SetNumber(clickCount_);
                if (!g_FileOptionParams.noChannelGrouping)
                    g_ChannelGroups.Add(header.Channels);
                click->LinkAsNewest();
                next += 4ull * header.Samples;
                break;
            }
            case RecordKind::Gps: next += 61; break;
            case RecordKind::Noise: NoiseThing::NoiseThingFromHeader(header); break;
            default: next += 4ull * header.Samples; break;
            }
            position = next;
        }
        CloseProgress();
    }

    if (OldClick* selected = OldClick::Find(plot_.SelectedNumber(), false, nullptr))
        plot_.SelectClick(selected, SelectNoPlay);
    g_ChannelGroups.Sort();

    if (unprocessed > 0) {
        g_FastStore = 0;
        ShowProgress(DisplayOwner(), 0, unprocessed, 0, {}, "Processing Unprocessed Clicks");
        int done = 0;
        for (OldClick* click = OldClick::Oldest(); click; click = click->Newer()) {
            if (!(click->HeaderSet(1).Flags & ClickFlagUnprocessed))
                continue;
            click->GetWave();
            SecondLevelTrigger(*click, false);
            click->FreeWave();
            click->SetModified(ModifiedSet1, true);
            ClickHeader& set1 = click->HeaderSet(1);
            set1.Flags = static_cast<std::uint16_t>(set1.Flags & ~ClickFlagUnprocessed);
            SetProgress(++done);
        }
        reprocessed_ = done;
        CloseProgress();
        ShowMessageInfo(DisplayOwner(), "Saving re-processed clicks to file");
        OldClick::SaveAllHeaders();
        CloseMessageInfo();
    }
}

void BearingTimeDisplay::FindVisibleRange()
{
    const double rate = DisplaySampleRate();
    const double start = g_DisplayParams.startTime;
    const std::uint32_t s0 = SaturateU32(rate * start);
    const std::uint32_t s1 = SaturateU32(rate * (g_DisplayParams.windowLength + start + 1.0));
    OldClick* first = nullptr;
    OldClick* last = nullptr;
    for (OldClick* click = OldClick::Oldest(); click; click = click->Newer()) {
        const std::uint32_t sample = click->Header().StartSample;
        if (sample > s1)
            break;
        last = click;
        if (!first && sample >= s0)
            first = click;
    }
    OldClick::SetVisibleRange(first, last);
}

void BearingTimeDisplay::RefreshPowerCorrReferences()
{
    if (!g_PowerCorrWindow)
        return;
    g_PowerCorrWindow->ClearReferences();
    for (OldClick* click = OldClick::Oldest(); click; click = click->Newer())
        g_PowerCorrWindow->AddReferenceIfEmpty(click);
}
