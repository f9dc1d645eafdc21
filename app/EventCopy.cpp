// The two copy commands that move event membership of the clicks in
// memory (the loaded section) between the click file's events and the
// event database's. Towards the database the events get new identifiers,
// the database's next free ones in the order of their oldest clicks;
// towards the file they keep the database's. A new event takes only the
// identifier and the colour of its original. A copy towards the database
// first says what the database's events would lose, is written at once and
// then says what it wrote against what the click file's events hold.
#include "app/EventCopyTexts.h"
#include "app/SonadexApp.h"
#include "app/SonadexMDIClient.h"
#include "model/ApplicationMode.h"
#include "model/OldClick.h"
#include "model/ReadOnlyClickFile.h"
#include "platform/core/Seams.h"
#include "session/EventDatabase.h"
#include "session/OfflineEvent.h"

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace {

constexpr const char* CopyCaption = "Event copy";

bool Confirmed(plat::WindowHandle owner, const std::string& text)
{
    return plat::messageBox(owner, text, "Warning", plat::MB_YESNOCANCEL) == plat::IDYES;
}

// A new event of the kind; the kind's list owns it.
TOfflineEvent* MakeEvent(std::uint32_t kind, std::uint32_t id, std::uint16_t colour)
{
    TOfflineEventInfo info;
    info.Id = id;
    info.Colour = colour;
    return new TOfflineEvent(kind, info);
}

template <class Action>
void ForEachClick(Action action)
{
    for (OldClick* click = OldClick::Oldest(); click; click = click->Newer())
        action(*click);
}

// What the copy would take from the database's events: every click in
// memory that has a database event leaves it, for the new copy of its
// click-file event or for none. A copy with no click in a click-file event
// stops before it takes anything.
DatabaseEventsTaken EventsTheCopyTakes()
{
    // Per database event: whether any of its clicks is in no click-file event.
    std::map<const TOfflineEvent*, bool> taken;
    DatabaseEventsTaken counts;
    bool copies = false;
    ForEachClick([&](OldClick& click) {
        copies |= click.GetEvent(EventKindFile) != nullptr;
        const TOfflineEvent* event = click.GetEvent(EventKindDatabase);
        if (!event)
            return;
        const bool databaseOnly = click.GetEvent(EventKindFile) == nullptr;
        taken[event] |= databaseOnly;
        counts.databaseOnlyClicks += databaseOnly ? 1 : 0;
    });
    if (!copies)
        return {};
    for (const auto& [event, databaseOnly] : taken) {
        const bool commented = !event->Info().Comment.empty();
        ++(databaseOnly ? counts.databaseOnly : counts.ofTheFile);
        (databaseOnly ? counts.databaseOnlyWithComments : counts.ofTheFileWithComments) += commented ? 1 : 0;
    }
    return counts;
}

// The click file's events with the clicks they hold, by identifier.
std::map<std::uint32_t, FileEventCopied> HeldByTheFile()
{
    std::map<std::uint32_t, FileEventCopied> events;
    for (const TOfflineEvent* event = FirstOfflineEvent(EventKindFile); event; event = event->Next())
        if (event->Info().nClicks > 0)
            events[event->Info().Id] = {event->Info().Id, static_cast<int>(event->Info().nClicks), 0};
    return events;
}

// Writes what a copy to the database changed and says what came of it,
// against what the click file's events hold.
void ReportCopyToDatabase(plat::WindowHandle owner, const std::map<std::uint32_t, FileEventCopied>& events,
                          LeftOutReason reason)
{
    const TOfflineDatabase* database = GetEventDatabase();
    const std::string name = database ? database->Path() : std::string();
    std::vector<FileEventCopied> copied;
    int clicks = 0;
    for (const auto& [id, event] : events) {
        copied.push_back(event);
        clicks += event.copied;
    }
    if (clicks == 0 && copied.empty()) {
        plat::messageBox(owner,
                         "No click in memory belongs to an event of the click file: nothing was written to the "
                         "database" + (name.empty() ? std::string() : " " + name),
                         CopyCaption, plat::MB_ICONINFORMATION);
        return;
    }
    if (clicks > 0 && !FlushDatabase()) {
        plat::messageBox(owner,
                         name.empty() || IsDatabaseClosed() != 0
                             ? "No event database is open: the copied events are kept in memory only"
                             : "The copied events could not be written to the database " + name +
                                   ": they are kept in memory and written with the next save",
                         CopyCaption, plat::MB_ICONSTOP);
        return;
    }
    const bool whole = std::all_of(copied.begin(), copied.end(),
                                   [](const FileEventCopied& event) { return event.copied >= event.held; });
    plat::messageBox(owner, CopyToDatabaseReport(copied, reason, name), CopyCaption,
                     whole ? plat::MB_ICONINFORMATION : plat::MB_ICONEXCLAMATION);
}

} // namespace

void TSonadexMDIClient::CmCopyEventsToDatabase()
{
    if (!Confirmed(handle(), CopyToDatabaseQuestion(EventsTheCopyTakes())))
        return;
    plat::messageBox(handle(), "New unique event numbers will be generated ...", CopyCaption);

    // The click file's events as they hold their clicks; the copy counts
    // what of each it writes.
    std::map<std::uint32_t, FileEventCopied> events = HeldByTheFile();
    LeftOutReason reason = app_.GetMode() == ModeAnalysingRawData ? LeftOutReason::DetectionRuns
                                                                   : LeftOutReason::NotInMemory;
    std::uint32_t largest = 0;
    ForEachClick([&largest](OldClick& click) {
        if (const TOfflineEvent* event = click.GetEvent(EventKindFile))
            largest = std::max(largest, event->Info().Id);
    });
    // The database twin of each click-file event, by the click-file identifier.
    std::vector<TOfflineEvent*> twins(largest + 1, nullptr);
    for (OldClick* click = OldClick::Oldest(); click && largest > 0; click = click->Newer()) {
        const TOfflineEvent* event = click->GetEvent(EventKindFile);
        if (!event) {
            if (click->GetEvent(EventKindDatabase))
                click->SetEvent(EventKindDatabase, nullptr);
            continue;
        }
        TOfflineEvent*& twin = twins[event->Info().Id];
        if (!twin) {
            // Identifier 0 means "no event": with every identifier taken the
            // copy ends here, keeping the events copied so far.
            const std::uint32_t id = NextFreeEventId(EventKindDatabase);
            if (id == 0) {
                plat::messageBox(handle(), "Every database event number is in use: the copy stops here",
                                 CopyCaption, plat::MB_ICONSTOP);
                reason = LeftOutReason::NoFreeNumber;
                break;
            }
            twin = MakeEvent(EventKindDatabase, id, event->Info().Colour);
        }
        click->SetEvent(EventKindDatabase, twin);
        FileEventCopied& copied = events[event->Info().Id];
        copied.id = event->Info().Id;
        ++copied.copied;
    }
    ReportCopyToDatabase(handle(), events, reason);
}

void TSonadexMDIClient::CmCopyEventsToFile()
{
    if (!plat::messageBoxes(handle(), ClickFileWritable()))
        return;
    if (!Confirmed(handle(), "Are you sure you want to copy all event data from the database to the file\n"
                             "This will override existing file information"))
        return;
    ForEachClick([](OldClick& click) {
        const TOfflineEvent* event = click.GetEvent(EventKindDatabase);
        if (!event) {
            if (click.GetEvent(EventKindFile))
                click.SetEvent(EventKindFile, nullptr);
            return;
        }
        const std::uint32_t id = event->Info().Id;
        TOfflineEvent* copy = FindOfflineEvent(EventKindFile, static_cast<std::uint16_t>(id));
        if (!copy)
            copy = MakeEvent(EventKindFile, id, event->Info().Colour);
        click.SetEvent(EventKindFile, copy);
    });
}
