/*
 * Decides, each time an item is asked about, whether a client command can be chosen. A constant
 * table pairs each command id with a rule, which reads the current globals, windows or event
 * database state, and with the place where the command's handler has to be found.
 * InstallCommandEnablers registers one callback per table row; the callback lets the rule set the
 * item first and then greys it if the handler check fails. The answers about the event database
 * come from one shared state object that can be exchanged while the callbacks stay installed.
 */
#include "app/CommandEnablers.h"

#include "model/ApplicationMode.h"
#include "app/DisplayWindows.h"
#include "app/SonadexApp.h"
#include "app/SonadexMDIClient.h"
#include "model/CommandIds.h"
#include "model/GpsThing.h"
#include "model/OpenFileState.h"
#include "model/SectionPoint.h"
#include "model/SettingsBlocks.h"
#include "platform/core/Seams.h"
#include "platform/ui/CommandEnabler.h"
#include "platform/ui/MdiChild.h"

#include <array>
#include <cstdint>

namespace {

std::shared_ptr<EventDatabaseState>& Installed()
{
    // Built on the first call, so the state exists however early it is asked for. The reference
    // lets installEventDatabaseState replace the pointer in place, and the pointer is never null.
    static std::shared_ptr<EventDatabaseState> state = std::make_shared<EventDatabaseState>();
    return state;
}

// Without an application object the mode comes from the platform layer, so the rules can also be
// evaluated before g_App is set.
int Mode() { return g_App ? g_App->GetMode() : plat::applicationMode(); }

// Codes 1 (closed) and 2 (none) both count as not open, so the default state, which answers 2,
// keeps the database commands greyed.
bool DatabaseOpen() { return eventDatabaseState().IsDatabaseClosed() == 0; }

bool DatabaseInUseAndOpen() { return g_EventStorageParams.databaseEnabled != 0 && DatabaseOpen(); }

// Looked up anew on each call, so no pointer is kept to a window that may have been closed since.
plat::MdiChild* BearingWindow() { return DisplayWindow(DisplayKind::BearingTime); }

// Where a command's handler must be for its item to be enabled.
enum class Receiver : std::uint8_t {
    Client,                  // the client's own table
    BearingDisplay,          // passed on: the display must be there and handle it
    BearingDisplayIfShown,   // passed on without a rule: handled by the display while it is there
    WaveformIfShown,         // the same with the waveform window
};

struct EnablerRow {
    std::uint32_t id;
    void (*enabler)(plat::CommandEnabler&);
    Receiver receiver;
};

// Passed on without a rule of its own: enabled while the window is absent
// (the command then does nothing), greyed while the window is there but
// does not handle the command.
void CePassedOn(plat::CommandEnabler&) {}

// The receiver adds a condition of its own to the rule. CmPlayWavFileId, for example, needs an
// open WAV file by its rule and also the bearing display, because that is where its handler is
// sought. CmPlaybackSpeedId is the reverse: its rule asks for the display, but its handler must be
// in the client's table.
constexpr auto Rows = std::to_array<EnablerRow>({
    {CmClickDataOutputId, CeClickFileCommand, Receiver::Client},
    {CmCartwheelsOutputId, CeClickFileCommand, Receiver::Client},
    {CmSectionsId, CeClickFileCommand, Receiver::Client},
    {CmSetSectionTimesId, CeClickFileCommand, Receiver::Client},
    {CmPreviousSectionId, CePreviousSection, Receiver::BearingDisplay},
    {CmNextSectionId, CeNextSection, Receiver::BearingDisplay},
    {CmEventStorageId, CeEventStorage, Receiver::Client},
    {CmStoreEventsInClkFileId, CeStoreEventsInClkFile, Receiver::Client},
    {CmStoreEventsInDatabaseId, CeStoreEventsInDatabase, Receiver::Client},
    {CmStopId, CeStop, Receiver::Client},
    {CmRunOfflineIdId, CeBearingDisplayCommand, Receiver::BearingDisplay},
    {CmStopOfflineIdId, CeBearingDisplayCommand, Receiver::BearingDisplay},
    {CmMakeStartClick, CeBearingDisplayCommand, Receiver::BearingDisplay},
    {CmClickIdentificationId, CeClickIdentification, Receiver::Client},
    {CmDisplayOptions, CeBearingDisplayCommand, Receiver::BearingDisplay},
    {CmReDraw, CeBearingDisplayCommand, Receiver::BearingDisplay},
    {CmToggleIci, CeBearingDisplayCommand, Receiver::BearingDisplay},
    {CmZoomIn, CeBearingDisplayCommand, Receiver::BearingDisplay},
    {CmZoomOut, CeBearingDisplayCommand, Receiver::BearingDisplay},
    {CmRemoveMark, CeBearingDisplayCommand, Receiver::BearingDisplay},
    {CmKeyRepeatFast, CeBearingDisplayCommand, Receiver::BearingDisplay},
    {CmKeyRepeatMedium, CeBearingDisplayCommand, Receiver::BearingDisplay},
    {CmKeyRepeatSlow, CeBearingDisplayCommand, Receiver::BearingDisplay},
    {CmWaveNoMeasurements, CePassedOn, Receiver::WaveformIfShown},
    {CmWaveLineMeasurement, CePassedOn, Receiver::WaveformIfShown},
    {CmWaveCrossCorrelation, CePassedOn, Receiver::WaveformIfShown},
    {CmUndoAllClicks, CeBearingDisplayCommand, Receiver::BearingDisplay},
    {CmUndoMarkedArea, CeBearingDisplayCommand, Receiver::BearingDisplay},
    {CmHighlightTracked, CeBearingDisplayCommand, Receiver::BearingDisplay},
    {CmShowBearing, CeBearingDisplayCommand, Receiver::BearingDisplay},
    {CmShowIci, CeBearingDisplayCommand, Receiver::BearingDisplay},
    {CmShowAmplitude, CeBearingDisplayCommand, Receiver::BearingDisplay},
    {CmAdvancedAreaSelectionId, CePassedOn, Receiver::BearingDisplayIfShown},
    {CmEventsManagerId, CeEventsManager, Receiver::Client},
    {CmCalibrationUpdateId, CeCalibrationUpdate, Receiver::Client},
    {CmCheckEventDatabaseId, CeCheckEventDatabase, Receiver::Client},
    {CmOpenDatabaseId, CeOpenDatabase, Receiver::Client},
    {CmShowTrackedClicksId, CeShowTrackedClicks, Receiver::Client},
    {CmTrackerOptionsId, CeTrackerOptions, Receiver::Client},
    {CmCopyEventsToDatabaseId, CeCopyEventsToDatabase, Receiver::Client},
    {CmCopyEventsToFileId, CeCopyEventsToFile, Receiver::Client},
    {CmPlayClickSequenceId, CeBearingDisplayCommand, Receiver::BearingDisplay},
    {CmPlaybackSpeedId, CeBearingDisplayCommand, Receiver::Client},
    {CmPlayWavFileId, CePlayWavFile, Receiver::BearingDisplay},
});

// The command's handler is there to run.
bool HandlerBuilt(const TSonadexMDIClient& client, const EnablerRow& row)
{
    switch (row.receiver) {
    case Receiver::Client:
        return client.handlesCommand(row.id);
    case Receiver::BearingDisplay: {
        plat::MdiChild* window = BearingWindow();
        // A missing window counts as a missing handler, so these rows are greyed without the
        // display even when their rule says yes.
        return window && window->handlesCommand(row.id);
    }
    case Receiver::BearingDisplayIfShown:
    case Receiver::WaveformIfShown: {
        const DisplayKind kind =
            row.receiver == Receiver::WaveformIfShown ? DisplayKind::Waveform : DisplayKind::BearingTime;
        plat::MdiChild* window = DisplayWindow(kind);
        // Here a missing window passes, unlike the case above; only a window that is present and
        // lacks the handler greys the item.
        return !window || window->handlesCommand(row.id);
    }
    }
    return false;
}

} // namespace

// The reference is borrowed: it holds only while this state stays installed or someone else owns
// it, so fetch it again rather than keep it.
EventDatabaseState& eventDatabaseState() { return *Installed(); }

std::shared_ptr<EventDatabaseState> installEventDatabaseState(std::shared_ptr<EventDatabaseState> state)
{
    // Copied before the overwrite, so the old state survives and the caller can put it back later
    // by passing it in again.
    auto previous = Installed();
    // Null becomes a fresh default state, which is what lets eventDatabaseState dereference
    // without a check.
    Installed() = state ? std::move(state) : std::make_shared<EventDatabaseState>();
    return previous;
}

void CeClickFileCommand(plat::CommandEnabler& ce) { ce.enable(g_ClickFile != nullptr); }

void CeBearingDisplayCommand(plat::CommandEnabler& ce) { ce.enable(BearingWindow() != nullptr); }

void CePlayWavFile(plat::CommandEnabler& ce) { ce.enable(g_WavFile != nullptr); }

void CeNextSection(plat::CommandEnabler& ce)
{
    // The null test must come first, as SectionNext is given the current section. At the last
    // section this greys, which is just when the Next File command may become available.
    ce.enable(g_CurrentSection && SectionNext(g_CurrentSection));
}

void CePreviousSection(plat::CommandEnabler& ce)
{
    ce.enable(g_CurrentSection && SectionPrev(g_CurrentSection));
}

void CeStop(plat::CommandEnabler& ce) { ce.enable(true); }

void CeEventStorage(plat::CommandEnabler& ce) { ce.enable(Mode() != ModeAnalysingRawData); }

void CeStoreEventsInClkFile(plat::CommandEnabler& ce) { ce.enable(true); }

void CeStoreEventsInDatabase(plat::CommandEnabler& ce) { ce.enable(DatabaseInUseAndOpen()); }

void CeCopyEventsToDatabase(plat::CommandEnabler& ce) { ce.enable(DatabaseInUseAndOpen()); }

void CeCopyEventsToFile(plat::CommandEnabler& ce) { ce.enable(DatabaseInUseAndOpen()); }

// Unlike the store and copy rules, this one ignores databaseEnabled: an open database is enough
// even when storing to it is switched off.
void CeCalibrationUpdate(plat::CommandEnabler& ce) { ce.enable(DatabaseOpen()); }

void CeCheckEventDatabase(plat::CommandEnabler& ce) { ce.enable(DatabaseOpen()); }

void CeOpenDatabase(plat::CommandEnabler& ce) { ce.enable(DatabaseOpen()); }

void CeClickIdentification(plat::CommandEnabler& ce)
{
    const std::uint32_t rate = g_InputWaveFormat.samplesPerSec;
    ce.enable(rate > 0);
}

void CeEventsManager(plat::CommandEnabler& ce) { ce.enable(BearingWindow() != nullptr); }

void CeTrackerOptions(plat::CommandEnabler& ce) { ce.enable(Mode() == ModeIdle); }

void CeShowTrackedClicks(plat::CommandEnabler& ce)
{
    // Either source is enough; the database is asked only when no fix is in memory.
    ce.enable(GPSTHING::First() != nullptr || eventDatabaseState().HasGpsTable());
}

void InstallCommandEnablers(TSonadexMDIClient& client)
{
    for (const EnablerRow& row : Rows) {
        // The row is copied into the callback, while the client is held by reference and so must
        // outlive it.
        client.onEnable(row.id, [&client, row](plat::CommandEnabler& ce) {
            row.enabler(ce);
            // This check has to follow the rule, since a rule that enables would otherwise undo
            // the greying. With a WAV file open but no bearing display, CePlayWavFile enables the
            // item and this step greys it again.
            if (!HandlerBuilt(client, row))
                ce.enable(false);
        });
    }
}
