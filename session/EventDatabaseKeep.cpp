// Labels the event database cannot take are kept in the click file: the
// flush made before the clicks in memory may leave it (a save, another
// section, closing the click file or the database) copies every database
// label without a row into an event of the click file when the database
// refuses it, is not open, or is no longer the file that was opened. The
// user is told once per failure, naming both files.
#include "session/EventDatabaseRows.h"

#include "model/OldClick.h"
#include "model/OpenFileState.h"
#include "model/SettingsBlocks.h"
#include "platform/core/Seams.h"
#include "session/OfflineEvent.h"
#include "session/SessionListener.h"

#include <map>
#include <set>
#include <string>
#include <utility>

namespace {

constexpr const char* KeepCaption = "Event database";

// A click-file event with the database event's number (the next free one
// when the click file has that number already), colour and texts, with no
// clicks yet; null when every number is taken.
TOfflineEvent* ClickFileCopy(const TOfflineEvent& event)
{
    const TOfflineEventInfo& from = event.Info();
    std::uint32_t id = from.Id;
    if (FindOfflineEvent(EventKindFile, static_cast<std::uint16_t>(id)))
        id = NextFreeEventId(EventKindFile);
    if (id == 0)
        return nullptr;
    TOfflineEventInfo info;
    info.Id = id;
    info.TakeTypedFields(from);
    return new TOfflineEvent(EventKindFile, info);
}

// The click-file event each database event's labels were kept in, so that
// labels kept later join it; forgotten when the database closes.
std::map<const TOfflineEvent*, TOfflineEvent*> g_KeptIn;
// Clicks told to keep the label they have in the click file, so that a
// failure that lasts does not tell of them at every flush; forgotten when
// a flush goes through, the click leaves memory or the database closes.
std::set<const OldClick*> g_HeldTold;
// The failure told last: one that lasts is told once, until a flush goes
// through or more labels are kept. A save the user asks for tells it again,
// with why, when anything waits to be written.
std::string g_LastTold;
bool g_SaveAsked = false;

bool IsFileEvent(const TOfflineEvent* wanted)
{
    for (const TOfflineEvent* event = FirstOfflineEvent(EventKindFile); event; event = event->Next())
        if (event == wanted)
            return true;
    return false;
}

bool Unwritten(const OldClick& click)
{
    return click.GetEvent(EventKindDatabase) && click.IsModified(ModifiedSet2) && click.DbStatus() == 0;
}

// Whether anything in memory waits to be written to the database.
bool RowsWait()
{
    for (const OldClick* click = OldClick::Oldest(); click; click = click->Newer())
        if (click->DatabaseRowWaits())
            return true;
    for (const TOfflineEvent* event = FirstOfflineEvent(EventKindDatabase); event; event = event->Next())
        if (event->IsNew() || event->IsModified())
            return true;
    return false;
}

std::string Sentence(const KeptLabels& kept)
{
    std::string text;
    if (kept.copied > 0)
        text = "The labels of " + std::to_string(kept.copied) + " clicks are kept in the click file " +
               g_ClickFilePath + ".";
    if (kept.held > 0)
        text.append(text.empty() ? "" : "\n")
            .append(std::to_string(kept.held))
            .append(" clicks keep the label they have in the click file ")
            .append(g_ClickFilePath)
            .append(" instead.");
    return text;
}

} // namespace

KeptLabels KeepLabelsInClickFile(bool everyLabel)
{
    KeptLabels kept;
    for (OldClick* click = OldClick::Oldest(); click; click = click->Newer()) {
        const TOfflineEvent* event = click->GetEvent(EventKindDatabase);
        if (!event || (!everyLabel && !Unwritten(*click)))
            continue;
        TOfflineEvent*& copy = g_KeptIn[event];
        if (copy && !IsFileEvent(copy))
            copy = nullptr;
        const TOfflineEvent* inFile = click->GetEvent(EventKindFile);
        if (inFile && inFile == copy)
            continue;   // kept before
        // The label a click has in the click file is not overwritten.
        if (inFile) {
            if (g_HeldTold.insert(click).second)
                ++kept.held;
            continue;
        }
        if (!copy)
            copy = ClickFileCopy(*event);
        if (!copy)
            continue;
        click->SetEvent(EventKindFile, copy);
        if (click->FileOffset() != 0)
            click->RewriteHeader();
        ++kept.copied;
    }
    return kept;
}

void ForgetUnwrittenLabel(const OldClick& click)
{
    // The click leaves memory before its row was written: its event no
    // longer counts it, so that the event's row never counts clicks it has
    // no rows for. Its label is in the click file already.
    if (TOfflineEvent* event = click.GetEvent(EventKindDatabase); event && Unwritten(click))
        event->RemoveClick(click);
    g_HeldTold.erase(&click);
}

void ForgetKeptLabels()
{
    g_KeptIn.clear();
    g_HeldTold.clear();
}

void TellNextFlushFailure() { g_SaveAsked = true; }

void UseClickFileStorage()
{
    g_EventStorageParams.storage = EventKindFile;
    g_EventStorageParams.databaseEnabled = 0;
    sessionListener().StorageChanged(EventKindFile);
    sessionListener().EventsGone();
}

void TellUnwrittenEvents()
{
    const TOfflineDatabase* database = GetEventDatabase();
    if (!database)
        return;
    std::string ids;
    int count = 0;
    for (const TOfflineEvent* event = FirstOfflineEvent(EventKindDatabase); event; event = event->Next()) {
        const bool emptied = event->Info().nClicks == 0 && !event->IsNew();
        if (emptied || !(event->IsNew() || event->IsModified()))
            continue;
        ids += (ids.empty() ? "" : ", ") + std::to_string(event->Info().Id);
        ++count;
    }
    if (count == 0)
        return;
    sessionListener().Message(database->Owner(),
                              database->Path() + "\n" + (count == 1 ? "Event " : "Events ") + ids +
                                  (count == 1 ? " is" : " are") +
                                  " not written to this event database: the species, comment and numbers of "
                                  "animals, which the click file cannot hold, are lost when it closes now.",
                              KeepCaption, plat::MB_ICONSTOP);
}

bool FlushDatabaseKeepingLabels()
{
    TOfflineDatabase* database = GetEventDatabase();
    const plat::WindowHandle owner = database ? database->Owner() : 0;
    if (IsDatabaseClosed() == 0 && !database->IsFileOpened()) {
        const std::string path = database->Path();
        const KeptLabels kept = KeepLabelsInClickFile(true);
        DropEventDatabase();
        UseClickFileStorage();
        sessionListener().Message(owner,
                                  path + "\nThis event database file was deleted or replaced while it was open: nothing more "
                                         "is written to it, and events are stored in the click file from now on." +
                                      (kept.Any() ? Sentence(kept).insert(0, 1, '\n') : std::string()),
                                  KeepCaption, plat::MB_ICONSTOP);
        return false;
    }
    const bool retell = std::exchange(g_SaveAsked, false) && IsDatabaseClosed() == 0 && RowsWait();
    DatabaseReports reports;
    if (IsDatabaseClosed() == 0 && FlushDatabase()) {
        g_LastTold.clear();
        g_HeldTold.clear();
        return true;
    }
    // A connection that cannot be made again says nothing of itself.
    if (retell && reports.Empty() && !database->ConnectProblem().empty())
        reports.Add("Unable to open database", database->Path() + ": " + database->ConnectProblem());
    const KeptLabels kept = KeepLabelsInClickFile(false);
    if (reports.Empty() && !kept.Any() && !retell)
        return false;
    const std::string failed = database ? "The event database " + database->Path() + " did not take the labels."
                                        : std::string("No event database is open.");
    const std::string text = (reports.Empty() ? std::string() : reports.Text() + "\n") + failed;
    if (!kept.Any() && !retell && text == g_LastTold)
        return false;
    g_LastTold = text;
    sessionListener().Message(owner, kept.Any() ? text + "\n" + Sentence(kept) : text,
                              reports.Empty() ? KeepCaption : reports.Caption().c_str(), plat::MB_ICONSTOP);
    return false;
}
