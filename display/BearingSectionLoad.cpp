// Loading the current section's clicks into the bearing/time display and
// choosing the visible sub-range of the click list.
#include "display/BearingTimeDisplay.h"

#include "acquisition/DetectionCommand.h"
#include "app/MessageInfo.h"
#include "app/ProgressInfo.h"
#include "display/MapMessages.h"
#include "display/PlotWindow.h"
#include "display/PowerCorr.h"
#include "display/SafeNumbers.h"
#include "model/ChannelGroup.h"
#include "model/ClickFileScanReader.h"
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
#include "session/EventDatabase.h"
#include "session/Events.h"

#include <algorithm>
#include <optional>

namespace {

constexpr std::uint32_t kLockedSettingsMask = 0x2A807B;
constexpr int kModeDetecting = 2;

bool DatabaseEnabled()
{
    return g_EventStorageParams.databaseEnabled != 0;
}

// Walks the records from position to the first click that starts after
// the load start. Nothing: the load ends (where the scan stopped, or at
// the next section).
std::optional<std::uint64_t> FindFirstToLoad(ClickFileScanReader& reader, std::uint64_t position, std::uint32_t start)
{
    for (;;) {
        const auto record = reader.acceptedRecordAt(position);
        if (!record || record->header.KindOf() == RecordKind::Settings)
            return std::nullopt;
        const auto kind = record->header.KindOf();
        const bool click = kind == RecordKind::Click || kind == RecordKind::Skipped;
        if (click && record->header.StartSample > start)
            return position;
        position = record->next;
    }
}

// The click of the record at offset as the display keeps it, linked as the
// newest: header set 1 as stored (an event number taken from the event type
// byte when it has none, channel group 0 taken as 3), header set 2 the same
// without the labels, which the event database keeps apart.
void ClickFromRecord(ClickHeader header, std::uint64_t offset, std::int32_t number)
{
    OldClick* click = OldClick::OldClickFromFile(offset);
    header.EventId = header.StoredEventNumber();
    if (header.Channels == 0)
        header.Channels = 3;
    click->HeaderSet(1) = header;
    click->HeaderSet(2) = header.WithoutLabels();
    click->SetNumber(number);
    if (!g_FileOptionParams.noChannelGrouping)
        g_ChannelGroups.Add(header.Channels);
    click->LinkAsNewest();
}

} // namespace

void BearingTimeDisplay::UpdateDisplay(int mode)
{
    SectionPoint* section = g_CurrentSection;
    if (!section)
        return;
    plot_.ResetTimeWindow(mode);
    const bool load = static_cast<std::int64_t>(section->number) != loadedSection_;
    if (load) {
        if (DatabaseEnabled() && loadedSection_ >= 0)
            oldClickServices().FlushDatabase();
        // A section that cannot be read yet (a run records it, or some of it
        // waits in memory for room) is read once it can be.
        if (LoadSectionClicks(0, section->duration))
            loadedSection_ = static_cast<std::int32_t>(section->number);
        RebuildEventsFromClicks();
        if (DatabaseEnabled())
            CheckOrphanClicks();
    }
    FindVisibleRange();
    if (mode != 4)
        Redraw(true);
    // Clicks read anew (a section read back after its run, too) found the
    // references again: those of the clicks let go are gone.
    if (mode == 2 || load)
        RefreshPowerCorrReferences();
    ShowPositionAtStart();
    // The map reads the database's tracked clicks for this section again.
    if (g_MapWindow)
        plat::postMessage(g_MapWindow->handle(), MapMsgGpsChanged);
}

bool BearingTimeDisplay::LoadSectionClicks(std::int64_t start, std::uint32_t end)
{
    if (!SectionClicksLoadable())
        return false;
    loadedStart_ = std::max<std::int64_t>(start, 0);
    loadedEnd_ = end;
    plot_.SelectClick(nullptr, SelectQuiet);
    const std::optional<SectionClickLoad> loaded = ::LoadSectionClicks(loadedStart_, DisplayOwner());
    if (!loaded)
        return false;
    clickCount_ = loaded->clicks;
    reprocessed_ = loaded->reprocessed;
    if (OldClick* selected = OldClick::Find(plot_.SelectedNumber(), false, nullptr))
        plot_.SelectClick(selected, SelectNoPlay);
    return true;
}

bool SectionClicksLoadable()
{
    // A section whose start waits in memory for room has nothing in the file
    // yet: its clicks are those in memory.
    return plat::applicationMode() != kModeDetecting && g_ClickFile && g_CurrentSection &&
           g_CurrentSection->startWaitingForRoom.empty();
}

std::optional<SectionClickLoad> LoadSectionClicks(std::int64_t start, plat::WindowHandle owner)
{
    SectionPoint* section = g_CurrentSection;
    ClickFileStream* file = g_ClickFile;
    if (!SectionClicksLoadable())
        return std::nullopt;
    start = std::max<std::int64_t>(start, 0);
    // Clicks that cannot be written stay in memory; nothing is loaded over them.
    if (!OldClick::FlushBefore(0xFFFFFFFFu))
        return std::nullopt;
    NoiseThing::DeleteAll();
    g_ChannelGroups.Clear();
    SectionClickLoad loaded;

    // The records are read in large blocks, exactly those the scan accepted,
    // so nothing loaded is ever written back over bytes the scan rejected;
    // nothing writes the file until the walk is over.
    ClickFileScanReader reader(*file);
    const auto sectionStart = reader.acceptedRecordAt(section->fileOffset);
    if (!sectionStart || sectionStart->header.KindOf() != RecordKind::Settings ||
        file->seek(static_cast<std::int64_t>(section->fileOffset + sizeof(ClickHeader))) < 0) {
        plat::messageBox(owner, "No sensible start to file section !", "Error", plat::MB_OK);
        return loaded;
    }
    if (g_FileLocked) {
        ReadSectionSettings(kLockedSettingsMask, nullptr, 5);
        LoadLocalSettings();
    } else {
        // The header shows the section's own start, locked or not.
        ReadSectionSettings(BitSectionTime, section, 5);
    }
    if (section->clicks == 0)
        return loaded;
    // Start one longest interval early, at the seek-index entry before that.
    const double rate = DisplaySampleRate();
    const std::int64_t margin = std::max<std::int64_t>(SaturateTo<std::int64_t>(rate * g_DisplayParams.maxIci), 0);
    const auto searchStart = static_cast<std::uint32_t>(std::clamp<std::int64_t>(start - margin, 0, 0xFFFFFFFFll));
    std::uint64_t position = sectionStart->next;
    for (const ClickPoint* entry = section->firstClickPoint; entry && entry->startSample <= searchStart;
         entry = ClickPoint::Next(entry))
        position = entry->fileOffset;

    const auto first =
        FindFirstToLoad(reader, position, static_cast<std::uint32_t>(std::min<std::int64_t>(start, 0xFFFFFFFFll)));
    int unprocessed = 0;
    if (first) {
        position = *first;
        ShowProgress(owner, 0, static_cast<int>(section->clicks), 0, "Loading clicks from file");
        ProgressPace pace;
        auto record = reader.acceptedRecordAt(position);
        while (record && record->header.KindOf() != RecordKind::Settings) {
            const ClickHeader& header = record->header;
            if (header.KindOf() == RecordKind::Click) {
                ++loaded.clicks;
                if (pace.due())
                    SetProgress(loaded.clicks);
                if (header.Flags & ClickFlagUnprocessed)
                    ++unprocessed;
                ClickFromRecord(header, position, loaded.clicks);
            } else if (header.KindOf() == RecordKind::Noise) {
                NoiseThing::NoiseThingFromHeader(header);
            }
            // GPS fixes and skipped records hold nothing the display shows.
            position = record->next;
            record = reader.acceptedRecordAt(position);
        }
        CloseProgress();
    }

    g_ChannelGroups.Sort();

    if (unprocessed > 0) {
        // A file whose scan met damage is never written by opening it: the
        // measures stay in memory, and go to the file with any later change
        // the user makes to the click. A file opened for viewing keeps them
        // in memory too.
        const bool save = !file->scanMetDamage() && file->writable();
        g_FastStore = 0;
        ShowProgress(owner, 0, unprocessed, 0, {}, "Processing Unprocessed Clicks");
        ProgressPace pace;
        int done = 0;
        for (OldClick* click = OldClick::Oldest(); click; click = click->Newer()) {
            if (!(click->HeaderSet(1).Flags & ClickFlagUnprocessed))
                continue;
            click->GetWave();
            SecondLevelTrigger(*click, false);
            click->FreeWave();
            click->SetModified(ModifiedSet1, save);
            ClickHeader& set1 = click->HeaderSet(1);
            set1.Flags = static_cast<std::uint16_t>(set1.Flags & ~ClickFlagUnprocessed);
            ++done;
            if (pace.due())
                SetProgress(done);
        }
        loaded.reprocessed = done;
        CloseProgress();
        if (save) {
            ShowMessageInfo(owner, "Saving re-processed clicks to file");
            plat::messageBoxes(0, OldClick::SaveAllHeaders());
            CloseMessageInfo();
        }
    }
    return loaded;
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
    if (g_PowerCorrWindow)
        g_PowerCorrWindow->FoundReferences(OldClick::Oldest());
}
