/*
 * Keeps the clicks in memory on one doubly linked list and moves them from there into the click
 * file. New clicks join at the newest end, while searches and flushes walk up from the oldest and
 * may stop early, so they rely on click numbers and start samples rising along the list.
 * FlushBefore first lets waiting database rows be written, then stores and deletes clicks one by
 * one until it meets one past the given sample.
 */
#include "model/ClickList.h"

#include "model/OldClick.h"
#include "model/OpenFileState.h"
#include "model/OldClickServices.h"
#include "model/SectionPoint.h"

OldClickList& TheClickList()
{
    static OldClickList list;
    return list;
}

OldClick* OldClick::Oldest()
{
    return TheClickList().oldest;
}

OldClick* OldClick::Newest()
{
    return TheClickList().newest;
}

bool OldClick::IsLinked() const
{
    // A click alone in the list has two null links, so the list's oldest end has to be checked as
    // well.
    return older_ || newer_ || TheClickList().oldest == this;
}

void OldClick::LinkAsNewest()
{
    if (IsLinked())
        return;
    OldClickList& list = TheClickList();
    if (!list.oldest)
        list.section = g_CurrentSection ? g_CurrentSection->number : 0;
    older_ = list.newest;
    newer_ = nullptr;
    (list.newest ? list.newest->newer_ : list.oldest) = this;
    list.newest = this;
}

// Takes the click out of the list from wherever it is, both links of its
// neighbours included, and moves the visible range's ends off it.
void OldClick::Unlink()
{
    OldClickList& list = TheClickList();
    // The visible ends move while newer_ and older_ still name the neighbours; both are cleared
    // further down.
    if (list.firstVisible == this)
        list.firstVisible = newer_;
    if (list.lastVisible == this)
        list.lastVisible = older_;
    if (!IsLinked())
        return;
    (older_ ? older_->newer_ : list.oldest) = newer_;
    (newer_ ? newer_->older_ : list.newest) = older_;
    older_ = newer_ = nullptr;
    if (!list.oldest)
        list.section = 0;
}

void OldClick::SetVisibleRange(OldClick* first, OldClick* last)
{
    TheClickList().firstVisible = first;
    TheClickList().lastVisible = last;
}

OldClick* OldClick::FirstForward()
{
    OldClickList& list = TheClickList();
    return list.firstVisible ? list.firstVisible : list.oldest;
}

OldClick* OldClick::FirstBackward()
{
    OldClickList& list = TheClickList();
    return list.lastVisible ? list.lastVisible : list.newest;
}

OldClick* OldClick::Find(std::int32_t number, bool withinRange, OldClick* start)
{
    OldClickList& list = TheClickList();
    OldClick* click = start ? start : (withinRange ? FirstForward() : list.oldest);
    const OldClick* last = withinRange ? list.lastVisible : nullptr;
    for (; click; click = click->newer_) {
        if (click->Number() == number)
            return click;
        // Comparing numbers instead of pointers also ends a search whose start already lies beyond
        // the visible range.
        if (last && click->Number() > last->Number())
            return nullptr;
    }
    return nullptr;
}

bool OldClick::DatabaseRowWaits() const
{
    // A change to header set 2 alone holds nothing up; databaseEvent_ or a nonzero dbStatus_ must
    // go with it.
    return IsModified(ModifiedSet2) && (databaseEvent_ || dbStatus_ != 0);
}

void OldClick::WriteWaitingDatabaseRows(std::uint32_t sample)
{
    // The flush may show boxes and let messages be handled: a step that
    // lets clicks go meanwhile does not flush again. Without a click file
    // the rows have no key, nor the labels a file to be kept in.
    static bool writing = false;
    if (writing || !g_ClickFile)
        return;
    for (const OldClick* click = Oldest(); click && click->Header().StartSample <= sample; click = click->newer_) {
        if (click->DatabaseRowWaits()) {
            writing = true;
            oldClickServices().FlushDatabase();
            writing = false;
            // One flush is enough, and the walk must not go on after it: clicks may have been let
            // go meanwhile, this one included.
            return;
        }
    }
}

bool OldClick::FlushBefore(std::uint32_t sample)
{
    // Comes before the loop because the waiting rows are found by asking clicks that are still in
    // the list.
    WriteWaitingDatabaseRows(sample);
    // Each round asks for the oldest click afresh, so the loop counts on deletion taking a click
    // out of the list.
    while (OldClick* click = Oldest()) {
        const ClickHeader& header = click->Header();
        if (header.StartSample > sample)
            break;
        bool stored = true;
        // A file offset of 0 marks a record not yet in the file. Such a noise record is appended,
        // and such a click, if changed, goes into the last section, as does one waiting for room.
        // A changed click already in the file gets its header rewritten. A click that fits no
        // branch needs no writing and is simply deleted.
        if (header.KindOf() == RecordKind::Noise && click->fileOffset_ == 0)
            stored = click->AppendToFile();
        else if (click->waitsForRoom_ || (click->fileOffset_ == 0 && click->IsModified(ModifiedSet1)))
            stored = click->StoreInSection(LastSection());
        else if (click->IsModified(ModifiedSet1))
            stored = click->RewriteHeader();
        // A click that could not be written stays in memory, unlost.
        if (!stored && g_ClickFile)
            return false;
        delete click;
    }
    return true;
}

void OldClick::DeleteAll()
{
    WriteWaitingDatabaseRows();
    // This loop stores no headers, so changes worth keeping have to be saved before the call.
    while (OldClick* click = Newest())
        delete click;
}

plat::WithBoxes<bool> OldClick::SaveAllHeaders()
{
    plat::WithBoxes<bool> saved{true};
    // RewriteHeader stands left of the && so that it runs for each click even after an earlier one
    // failed; swapped, the first failure would skip the rest.
    for (OldClick* click = Oldest(); click; click = click->newer_)
        saved.value = click->RewriteHeader(&saved.boxes) && saved.value;
    return saved;
}

void OldClick::MarkDbEventsModified()
{
    // The marks make DatabaseRowWaits true for these clicks, and the flush follows once the whole
    // list has been marked.
    for (OldClick* click = Oldest(); click; click = click->newer_)
        if (click->databaseEvent_)
            click->SetModified(ModifiedSet2, true);
    oldClickServices().FlushDatabase();
}
