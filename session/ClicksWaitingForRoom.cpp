#include "session/ClicksWaitingForRoom.h"

#include "model/ClickFileStream.h"
#include "model/OldClick.h"
#include "model/OpenFileState.h"
#include "model/SectionPoint.h"
#include "model/SettingsBlocks.h"
#include "model/SettingsRecord.h"
#include "model/WriteFailure.h"
#include "session/ClickFileSession.h"
#include "session/SessionListener.h"

#include <cstddef>
#include <span>

namespace {

// The file as the user finds it: a new file is told by the name it gets at
// the run's stop, not by its temporary one.
const std::string& ClickFileName() { return g_ClickFileFinalName; }

int LastWriteError() { return g_ClickFile ? g_ClickFile->lastError() : 0; }

void Tell(plat::WindowHandle owner, const plat::BoxMessage& box)
{
    sessionListener().Message(owner, box.text, box.caption, box.style);
}

bool StartWaits(const SectionPoint& section) { return !section.startWaitingForRoom.empty(); }

std::size_t SectionStartsWaiting()
{
    std::size_t waiting = 0;
    for (const SectionPoint* section = FirstSection(); section; section = SectionNext(section))
        waiting += StartWaits(*section) ? 1 : 0;
    return waiting;
}

// Appends the section's start record behind the file's header; false when
// either does not fit.
bool AppendStartRecord(SectionPoint& section, const std::vector<unsigned char>& record)
{
    if (!StoreClickFileHeader())
        return false;
    const std::span<const std::byte> piece(reinterpret_cast<const std::byte*>(record.data()), record.size());
    const std::span<const std::byte> pieces[] = {piece};
    const auto offset = g_ClickFile->append(pieces);
    if (!offset)
        return false;
    section.fileOffset = *offset;
    return true;
}

// Writes the section starts that wait, in file order; false when one still
// does not fit.
bool StoreSectionStartsWaiting()
{
    for (SectionPoint* section = FirstSection(); section; section = SectionNext(section)) {
        if (!StartWaits(*section))
            continue;
        if (!AppendStartRecord(*section, section->startWaitingForRoom))
            return false;
        std::vector<unsigned char>().swap(section->startWaitingForRoom);
    }
    return true;
}

// The box for what still waits: the clicks, or the section's start alone.
plat::BoxMessage StillWaiting(std::size_t clicks)
{
    if (clicks > 0)
        return ClicksWaitingForRoom(ClickFileName(), LastWriteError(), clicks);
    return SectionStartWaitingForRoom(ClickFileName(), LastWriteError());
}

} // namespace

bool StoreClickFileHeader()
{
    if (!g_ClickFile)
        return false;
    const std::int64_t size = g_ClickFile->size();
    if (size >= static_cast<std::int64_t>(sizeof(ClickFileHeader)))
        return true;
    const ClickFileHeader header = NewClickFileHeader();
    return g_ClickFile->writeAt(0, &header, sizeof header);
}

bool AppendSectionStart(SectionPoint& section, std::uint32_t mask)
{
    std::vector<unsigned char> record = BuildSettingsRecord(mask);
    // Behind a section start that waits, this one waits too.
    if (SectionStartsWaiting() == 0 && AppendStartRecord(section, record))
        return true;
    section.startWaitingForRoom = std::move(record);
    // The run's stop speaks of it (TellSectionStartWaiting, or a bulk run's end).
    clickFileState().unsavableTold = RecordsWaitingForRoom();
    return false;
}

void TellSectionStartWaiting(plat::WindowHandle owner)
{
    plat::BoxMessage box = ClicksWaitingForRoom(ClickFileName(), LastWriteError(), 0);
    box.text = "Error Writing Control Structures to File\n" + box.text;
    Tell(owner, box);
}

bool FirstClickWaitingForRoom()
{
    // The box of the run's stop speaks of every click the run leaves waiting.
    ++clickFileState().unsavableTold;
    return OldClick::WaitingForRoom() == 1 && SectionStartsWaiting() == 0;
}

void TellRunStoppedForRoom(plat::WindowHandle owner)
{
    Tell(owner, ClicksWaitingForRoom(ClickFileName(), LastWriteError(), 0));
}

plat::BoxMessage WhatWaitsForRoom() { return StillWaiting(OldClick::WaitingForRoom()); }

bool ClickFileWaitsForRoom() { return RecordsWaitingForRoom() > 0; }

std::size_t RecordsWaitingForRoom() { return SectionStartsWaiting() + OldClick::WaitingForRoom(); }

plat::BoxMessages StoreClicksWaitingForRoom()
{
    if (!ClickFileWaitsForRoom())
        return {};
    // The clicks of a section whose start does not fit wait with it.
    StoreSectionStartsWaiting();
    const std::size_t clicks = OldClick::StoreWaiting();
    if (!ClickFileWaitsForRoom())
        return {};
    return {StillWaiting(clicks)};
}

bool StoreClicksBeforeNewSection(plat::WindowHandle owner)
{
    const plat::BoxMessages waiting = StoreClicksWaitingForRoom();
    clickFileState().unsavableTold = RecordsWaitingForRoom();
    for (const plat::BoxMessage& box : waiting)
        Tell(owner, box);
    return waiting.empty();
}

void DropSectionsNotInFile()
{
    for (SectionPoint* section = FirstSection(); section;) {
        SectionPoint* next = SectionNext(section);
        if (StartWaits(*section))
            delete section;
        section = next;
    }
}
