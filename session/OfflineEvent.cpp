/*
 * Keeps the two event lists and holds each event's record in step with the clicks that refer to
 * it. An event links itself into its kind's list when constructed and unlinks itself when
 * destroyed, so the lists are the place from which events are found and deleted. Membership is
 * stored in the clicks: attaching or detaching goes through OldClick::SetEvent, which calls back
 * into AddClick or RemoveClick to update count, dates and file names. Anything that needs an
 * event's clicks therefore walks the whole click list. Changes end in TellEventsChanged, which
 * passes the news to the session listener.
 */
#include "session/OfflineEvent.h"

#include "model/ClickFileStream.h"
#include "model/ClickTime.h"
#include "model/FilePathParts.h"
#include "model/OldClick.h"
#include "model/OpenFileState.h"
#include "model/SettingsAccessors.h"
#include "model/SettingsBlocks.h"
#include "session/EventDatabase.h"
#include "session/Events.h"
#include "session/SessionListener.h"

#include <algorithm>
#include <cctype>

std::uint32_t EventCommentLimit = 255;

namespace {

struct EventList {
    TOfflineEvent* head = nullptr;
    TOfflineEvent* tail = nullptr;
};

// Index 0 the click-file events, 1 the database events.
EventList g_Lists[2];

// The serial number of the last event made.
std::uint64_t g_LastSerial = 0;

EventList& ListOf(std::uint32_t kind)
{
    return g_Lists[ResolveEventKind(kind) == EventKindDatabase ? 1 : 0];
}

std::string Upper(std::string text)
{
    // The cast matters: std::toupper is undefined for a negative char, which bytes above 127 can
    // be.
    for (char& c : text)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

// Every click in memory that refers to the event for its kind.
template <class Action>
void ForEachClickOf(const TOfflineEvent* event, Action action)
{
    for (OldClick* click = OldClick::Oldest(); click;) {
        // Fetched before the action runs, so the walk does not depend on the click's links
        // afterwards.
        OldClick* newer = click->Newer();
        if (click->GetEvent(static_cast<int>(event->Kind())) == event)
            action(*click);
        click = newer;
    }
}

} // namespace

struct EventListAccess {
    static void Link(TOfflineEvent* event)
    {
        // kind_ must already be resolved, and must not change while the event is linked, or Unlink
        // would patch the ends of the wrong list.
        EventList& list = ListOf(event->kind_);
        event->prev_ = list.tail;
        event->next_ = nullptr;
        (list.tail ? list.tail->next_ : list.head) = event;
        list.tail = event;
    }
    static void Unlink(TOfflineEvent* event)
    {
        EventList& list = ListOf(event->kind_);
        (event->prev_ ? event->prev_->next_ : list.head) = event->next_;
        (event->next_ ? event->next_->prev_ : list.tail) = event->prev_;
        event->prev_ = event->next_ = nullptr;
    }
};

std::uint32_t ResolveEventKind(std::uint32_t kind)
{
    // Whatever is not database storage becomes the file kind, so callers get 1 or 2 and never 0.
    return IsDatabaseStorage(g_EventStorageParams, static_cast<int>(kind)) ? EventKindDatabase : EventKindFile;
}

void TOfflineEventInfo::AddClick(const OldClick& click)
{
    const double t = OleDate(click);
    // A StartDate of 0 marks a record without dates; taking the minimum with it would pin the
    // start at 0.
    if (StartDate == 0.0) {
        StartDate = EndDate = t;
    } else {
        StartDate = std::min(StartDate, t);
        EndDate = std::max(EndDate, t);
    }
    // The name is that of the current file, not one held by the click, so a click has to be added
    // while its own file is current.
    const std::string name = CurrentFileName();
    const std::string upper = Upper(name);
    if (nClicks == 0 || upper < Upper(FirstFile))
        FirstFile = name;
    if (nClicks == 0 || upper > Upper(LastFile))
        LastFile = name;
    ++nClicks;
}

void TOfflineEventInfo::RemoveClick(const OldClick& click)
{
    if (nClicks > 0)
        --nClicks;
    const double t = OleDate(click);
    if (nClicks == 0) {
        StartDate = EndDate = 0.0;
        FirstFile.clear();
        LastFile.clear();
        return;
    }
    // Without an owner there is no event to look for in the clicks, so the dates stay as they are.
    if (!owner)
        return;
    const int kind = static_cast<int>(owner->Kind());
    // Exact comparison works because both values come from OleDate. With clicks at 10, 12 and 15,
    // removing the one at 10 walks to newer clicks and stops at 12; removing the one at 12 changes
    // neither bound. The leaving click must still be linked in the click list.
    if (t == StartDate) {
        for (const OldClick* c = click.Newer(); c; c = c->Newer())
            if (c->GetEvent(kind) == owner) {
                StartDate = OleDate(*c);
                break;
            }
    }
    if (t == EndDate) {
        for (const OldClick* c = click.Older(); c; c = c->Older())
            if (c->GetEvent(kind) == owner) {
                EndDate = OleDate(*c);
                break;
            }
    }
}

void TOfflineEventInfo::TakeTypedFields(const TOfflineEventInfo& from)
{
    Colour = from.Colour;
    Species = from.Species;
    Comment = from.Comment;
    MinNumber = from.MinNumber;
    BestNumber = from.BestNumber;
    MaxNumber = from.MaxNumber;
    linkEvent = from.linkEvent;
    linkConfidence = from.linkConfidence;
}

double TOfflineEventInfo::Duration() const
{
    return (EndDate - StartDate) * 86400.0;
}

void TOfflineEventInfo::ExtendTo(double date, const std::string& fileName)
{
    // Set without comparing, so the caller must pass a date no earlier than the present end.
    EndDate = date;
    LastFile = fileName;
    ++nClicks;
    TellEventsChanged();
}

TOfflineEvent::TOfflineEvent(std::uint32_t kind, const TOfflineEventInfo& info)
    : info_(info), kind_(ResolveEventKind(kind)), serial_(++g_LastSerial)
{
    // The copied record may name another event as owner, and RemoveClick uses owner to recognise
    // the remaining clicks.
    info_.owner = this;
    EventListAccess::Link(this);
    TellEventsChanged();
}

TOfflineEvent::~TOfflineEvent()
{
    EventListAccess::Unlink(this);
    // Each SetEvent calls back into RemoveClick on this event, so this has to happen while its
    // members still exist.
    ForEachClickOf(this, [this](OldClick& click) { click.SetEvent(static_cast<int>(kind_), nullptr); });
    TellEventsChanged();
}

void TOfflineEvent::AddClick(const OldClick& click)
{
    info_.AddClick(click);
    modified_ = 1;
    TellEventsChanged();
}

void TOfflineEvent::RemoveClick(const OldClick& click)
{
    info_.RemoveClick(click);
    modified_ = 1;
    TellEventsChanged();
}

void TOfflineEvent::UpdateClickLabels()
{
    const int set = kind_ == EventKindDatabase ? 2 : 1;
    ForEachClickOf(this, [this, set](OldClick& click) {
        click.SetEventInfo(set, static_cast<std::uint16_t>(info_.Id), info_.Colour);
    });
    TellEventsChanged();
}

bool TOfflineEvent::SpansFile(const std::string& name) const
{
    const std::string upper = Upper(name);
    // The test is by name order alone: A_01 to A_03 spans a_02 even if that file holds none of the
    // clicks. An event with both names empty spans no named file.
    return Upper(info_.FirstFile) <= upper && upper <= Upper(info_.LastFile);
}

TOfflineEvent* FirstOfflineEvent(std::uint32_t kind)
{
    return ListOf(kind).head;
}

TOfflineEvent* FindOfflineEvent(std::uint32_t kind, std::uint16_t id)
{
    for (TOfflineEvent* event = FirstOfflineEvent(kind); event; event = event->Next())
        if (event->Info().Id == id)
            return event;
    return nullptr;
}

TOfflineEvent* FindEventWithClicks(std::uint32_t kind, std::uint16_t id)
{
    TOfflineEvent* event = id != 0 ? FindOfflineEvent(kind, id) : nullptr;
    return event && event->Info().nClicks > 0 ? event : nullptr;
}

TOfflineEvent* FindEventBySerial(std::uint32_t kind, std::uint64_t serial)
{
    for (TOfflineEvent* event = FirstOfflineEvent(kind); event; event = event->Next())
        if (event->Serial() == serial)
            return event->Info().nClicks > 0 ? event : nullptr;
    return nullptr;
}

EventNumbersInUse::EventNumbersInUse(std::uint32_t kind)
{
    // Id has 32 bits and bitset::set throws beyond its size, hence the check.
    for (const TOfflineEvent* event = FirstOfflineEvent(kind); event; event = event->Next())
        if (event->Info().Id < taken_.size())
            taken_.set(event->Info().Id);
    // A header holding 0 marks slot 0, which does no harm because FirstFree starts at 1.
    for (const OldClick* click = OldClick::Oldest(); click; click = click->Newer())
        for (int set : {1, 2})
            taken_.set(click->HeaderSet(set).EventId);
    if (g_ClickFile)
        for (std::uint32_t id = 1; id < taken_.size(); ++id)
            if (g_ClickFile->carriesEventNumber(static_cast<std::uint16_t>(id)))
                taken_.set(id);
}

bool EventNumbersInUse::Has(std::uint32_t id) const
{
    return id < taken_.size() && taken_.test(id);
}

std::uint32_t EventNumbersInUse::FirstFree(std::uint32_t from) const
{
    // With 1, 2 and 4 taken, a search from 1 gives 3 and a search from 4 gives 5.
    for (std::uint32_t id = std::max<std::uint32_t>(from, 1); id < taken_.size(); ++id)
        if (!taken_.test(id))
            return id;
    return 0;
}

std::uint32_t NextFreeEventId(std::uint32_t kind)
{
    return EventNumbersInUse(kind).FirstFree();
}

void JoinClickFileEvent(OldClick& click, std::uint16_t id, int colour)
{
    if (id == 0)
        return;
    // The trains' events are the newest: the list is searched from its end.
    TOfflineEvent* event = ListOf(EventKindFile).tail;
    while (event && event->Info().Id != id)
        event = event->Prev();
    if (!event) {
        TOfflineEventInfo info;
        info.Id = id;
        info.Colour = static_cast<std::uint16_t>(std::clamp(colour, 0, 24));
        // The constructor links the event into the list, which keeps it reachable after this
        // function returns.
        event = new TOfflineEvent(EventKindFile, info);
    }
    click.SetEvent(EventKindFile, event);
}

void TellEventsChanged()
{
    sessionListener().EventsChanged();
}

std::uint16_t EventColourIndex(std::uint32_t id)
{
    // Ids 1 to 24 map to themselves and 25 starts again at 1. Id 0 is handled apart because 0 - 1
    // wraps round in unsigned arithmetic and would give colour 16.
    return id == 0 ? 0 : static_cast<std::uint16_t>((id - 1) % 24 + 1);
}

int CountOfflineEvents(std::uint32_t kind)
{
    int count = 0;
    for (TOfflineEvent* event = FirstOfflineEvent(kind); event; event = event->Next())
        ++count;
    return count;
}

int CountEventsInFile(const std::string& path, std::uint32_t kind)
{
    const std::string name = FileNameOnly(path);
    int count = 0;
    for (TOfflineEvent* event = FirstOfflineEvent(kind); event; event = event->Next())
        if (event->SpansFile(name))
            ++count;
    return count;
}

void DeleteOfflineEvent(TOfflineEvent* event)
{
    if (!event)
        return;
    const bool database = event->Kind() == EventKindDatabase;
    ForEachClickOf(event, [event, database](OldClick& click) {
        click.SetEvent(static_cast<int>(event->Kind()), nullptr);
        if (database)
            click.SetModified(ModifiedSet2, false);
    });
    // The flags are cleared after the clicks are detached, since each detachment sets the modified
    // flag again through RemoveClick.
    if (database) {
        DbDeleteEvent(event);
        event->SetNew(false);
        event->SetModified(false);
    }
    TellEventsChanged();
}

void DeleteAllOfflineEvents(std::uint32_t mask)
{
    if (mask == 0)
        mask = 3;
    for (std::uint32_t kind : {EventKindFile, EventKindDatabase}) {
        if (!(mask & kind))
            continue;
        // Each delete unlinks the head, so the loop reads a new head every time and ends with the
        // list empty.
        while (TOfflineEvent* event = ListOf(kind).head)
            delete event;
    }
    TellEventsChanged();
}
