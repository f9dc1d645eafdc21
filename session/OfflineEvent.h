// Events: groups of clicks that the operator gives to one animal or group
// of animals. Each event lives in one of two lists, by storage kind: kind 1
// events are kept in the click file (every click header carries the event's
// number and colour, and the events are rebuilt from the headers whenever
// clicks are loaded), kind 2 events are rows of the event database. An
// event does not list its clicks: each click in memory refers to its event
// of each kind (OldClick::GetEvent), so operations that visit an event's
// clicks walk the click list.
//
// A kind of 0 passed to any operation stands for the current storage kind
// of EventStorageParams.
//
// Threads: GUI thread only; the lists have no locks.
#pragma once
#include <bitset>
#include <cstdint>
#include <string>

class OldClick;
class TOfflineEvent;

// Storage kinds.
enum EventKind : std::uint32_t { EventKindFile = 1, EventKindDatabase = 2 };

// The longest comment of an event; the event database lowers it to the
// width of its Comment column.
extern std::uint32_t EventCommentLimit;

// The record of one event, copied as a whole.
struct TOfflineEventInfo {
    std::uint32_t Id = 0;          // 1..65535, unique within its list
    std::uint16_t Colour = 0;      // colour code 0..24 into ColourPalette
    double StartDate = 0.0;        // day-based date-time of the first click (0: no clicks)
    double EndDate = 0.0;          // ... of the last click
    std::uint32_t nClicks = 0;
    std::string Species;
    std::string FirstFile;         // first and last click file (name only) holding clicks of the event
    std::string LastFile;
    std::string Comment;
    std::int32_t MinNumber = 0;
    std::int32_t BestNumber = 0;
    std::int32_t MaxNumber = 0;
    std::int32_t linkEvent = 0;    // Id of a linked event; 0 or less: none
    std::int32_t linkConfidence = 0;
    TOfflineEvent* owner = nullptr;

    // The click joins or leaves: dates, file names and count follow.
    void AddClick(const OldClick& click);
    void RemoveClick(const OldClick& click);
    // Seconds from the first to the last click.
    double Duration() const;
    // An orphan click taken back in at date from the named file.
    void ExtendTo(double date, const std::string& fileName);
    // Takes what the operator types for an event (colour, species, comment,
    // numbers and link) from another record; the rest stays.
    void TakeTypedFields(const TOfflineEventInfo& from);
};

class TOfflineEvent {
public:
    // Copies the record (its owner becomes this event) and links the event
    // at the tail of its kind's list; Show, Output and new are set.
    TOfflineEvent(std::uint32_t kind, const TOfflineEventInfo& info);
    // Unlinks the event and detaches every click in memory that refers to it.
    ~TOfflineEvent();
    TOfflineEvent(const TOfflineEvent&) = delete;
    TOfflineEvent& operator=(const TOfflineEvent&) = delete;

    std::uint8_t Show = 1;      // its clicks are drawn on the bearing/time display
    std::uint8_t Output = 1;    // its clicks go to the text output of click data

    // A number of its own for the whole run, never given to another event:
    // what a window that lists events keeps to find the same event again.
    std::uint64_t Serial() const { return serial_; }

    TOfflineEvent* Next() const { return next_; }
    TOfflineEvent* Prev() const { return prev_; }
    TOfflineEventInfo& Info() { return info_; }
    const TOfflineEventInfo& Info() const { return info_; }
    std::uint32_t Kind() const { return kind_; }
    bool IsNew() const { return new_ != 0; }
    bool IsModified() const { return modified_ != 0; }
    void SetNew(bool flag) { new_ = flag ? 1 : 0; }
    void SetModified(bool flag) { modified_ = flag ? 1 : 0; }

    // Called by OldClick::SetEvent whenever a click changes event.
    void AddClick(const OldClick& click);
    void RemoveClick(const OldClick& click);
    // Writes the event's number and colour into the headers of its clicks.
    void UpdateClickLabels();
    // FirstFile <= name <= LastFile, upper-cased, byte by byte.
    bool SpansFile(const std::string& name) const;

private:
    friend struct EventListAccess;
    TOfflineEvent* prev_ = nullptr;
    TOfflineEvent* next_ = nullptr;
    TOfflineEventInfo info_;
    std::uint32_t kind_ = EventKindFile;
    std::uint8_t new_ = 1;
    std::uint8_t modified_ = 0;
    std::uint64_t serial_ = 0;
};

// 1 or 2 for a kind (0: the current storage kind).
std::uint32_t ResolveEventKind(std::uint32_t kind);

TOfflineEvent* FirstOfflineEvent(std::uint32_t kind);
TOfflineEvent* FindOfflineEvent(std::uint32_t kind, std::uint16_t id);
// The event of the list with that id while it has clicks (the event lists
// show no other: an event whose clicks all left it is gone); null otherwise.
TOfflineEvent* FindEventWithClicks(std::uint32_t kind, std::uint16_t id);
// The event of the list with that serial number while it has clicks.
TOfflineEvent* FindEventBySerial(std::uint32_t kind, std::uint64_t serial);

// The numbers a new event of the kind must not take: those of the kind's
// events, those the clicks in memory carry (in either header set) and those
// the click records of the open file carry. A number given to an event that
// no click or event of the file has yet could join clicks of another event
// once the file is loaded again.
class EventNumbersInUse {
public:
    explicit EventNumbersInUse(std::uint32_t kind);
    bool Has(std::uint32_t id) const;
    // The smallest free number from `from` on; 0 when none up to 65535.
    std::uint32_t FirstFree(std::uint32_t from = 1) const;

private:
    std::bitset<65536> taken_;
};
// The smallest number from 1 that is not in use (EventNumbersInUse); 0 when
// all of 1..65535 are.
std::uint32_t NextFreeEventId(std::uint32_t kind);

// The click joins the click-file event with that number, which is made with
// the colour when the list has none: the on-line trains label clicks so,
// as the list has them once the file is loaded again.
void JoinClickFileEvent(OldClick& click, std::uint16_t id, int colour);

// The windows that list or use events are told that events changed (a list,
// an event's clicks or its record); they follow at their next turn.
void TellEventsChanged();
// The colour proposed for a new event: (id - 1) mod 24 + 1, 0 for id 0.
std::uint16_t EventColourIndex(std::uint32_t id);
int CountOfflineEvents(std::uint32_t kind);
// Events of the list that span the file's name (its folder left out).
int CountEventsInFile(const std::string& path, std::uint32_t kind);

// Detaches the event's clicks in memory; a database event also loses its
// row. The event stays in its list, without clicks.
void DeleteOfflineEvent(TOfflineEvent* event);
// Deletes the events of kind 1 (mask bit 1) and kind 2 (bit 2); 0 both.
void DeleteAllOfflineEvents(std::uint32_t mask);
