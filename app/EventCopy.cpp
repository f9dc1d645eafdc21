// The two copy commands that move event membership of the clicks in
// memory (the loaded section) between the click file's events and the
// event database's. Towards the database the events get new identifiers,
// the database's next free ones in the order of their oldest clicks;
// towards the file they keep the database's. A new event takes only the
// identifier and the colour of its original. A copy towards the database is
// written at once and says what it wrote.
#include "app/SonadexMDIClient.h"
#include "model/OldClick.h"
#include "model/ReadOnlyClickFile.h"
#include "platform/core/Seams.h"
#include "session/EventDatabase.h"
#include "session/OfflineEvent.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

constexpr const char* CopyCaption = "Event copy";

bool Confirmed(plat::WindowHandle owner, const char* text)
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

// Writes what a copy to the database changed and says what came of it.
void ReportCopyToDatabase(plat::WindowHandle owner, int events, int clicks)
{
    const TOfflineDatabase* database = GetEventDatabase();
    const std::string name = database ? database->Path() : std::string();
    if (clicks == 0) {
        plat::messageBox(owner,
                         "No click in memory belongs to an event of the click file: nothing was written to the "
                         "database" + (name.empty() ? std::string() : " " + name),
                         CopyCaption, plat::MB_ICONINFORMATION);
        return;
    }
    if (!FlushDatabase()) {
        plat::messageBox(owner,
                         name.empty() || IsDatabaseClosed() != 0
                             ? "No event database is open: the copied events are kept in memory only"
                             : "The copied events could not be written to the database " + name +
                                   ": they are kept in memory and written with the next save",
                         CopyCaption, plat::MB_ICONSTOP);
        return;
    }
    plat::messageBox(owner,
                     std::to_string(events) + (events == 1 ? " event" : " events") + " and " + std::to_string(clicks) +
                         (clicks == 1 ? " click were" : " clicks were") + " written to the database " + name,
                     CopyCaption, plat::MB_ICONINFORMATION);
}

} // namespace

void TSonadexMDIClient::CmCopyEventsToDatabase()
{
    if (!Confirmed(handle(), "Are you sure you want to copy all event data from the file to the database\n"
                             "This will override existing database information"))
        return;
    plat::messageBox(handle(), "New unique event numbers will be generated ...", CopyCaption);

    std::uint32_t largest = 0;
    ForEachClick([&largest](OldClick& click) {
        if (const TOfflineEvent* event = click.GetEvent(EventKindFile))
            largest = std::max(largest, event->Info().Id);
    });
    if (largest == 0)
        return ReportCopyToDatabase(handle(), 0, 0);
    // The database twin of each click-file event, by the click-file identifier.
    std::vector<TOfflineEvent*> twins(largest + 1, nullptr);
    int events = 0, clicks = 0;
    for (OldClick* click = OldClick::Oldest(); click; click = click->Newer()) {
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
                break;
            }
            twin = MakeEvent(EventKindDatabase, id, event->Info().Colour);
            ++events;
        }
        click->SetEvent(EventKindDatabase, twin);
        ++clicks;
    }
    ReportCopyToDatabase(handle(), events, clicks);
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
