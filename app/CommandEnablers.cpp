#include "app/CommandEnablers.h"

#include "app/ApplicationMode.h"
#include "app/DisplayWindows.h"
#include "app/SonadexApp.h"
#include "app/SonadexMDIClient.h"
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
    static std::shared_ptr<EventDatabaseState> state = std::make_shared<EventDatabaseState>();
    return state;
}

int Mode() { return g_App ? g_App->GetMode() : plat::applicationMode(); }

bool DatabaseOpen() { return eventDatabaseState().IsDatabaseClosed() == 0; }

bool DatabaseInUseAndOpen() { return g_EventStorageParams.databaseEnabled != 0 && DatabaseOpen(); }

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

constexpr auto Rows = std::to_array<EnablerRow>({
    {7, CeClickFileCommand, Receiver::Client},
    {8, CeClickFileCommand, Receiver::Client},
    {10, CeClickFileCommand, Receiver::Client},
    {13, CeClickFileCommand, Receiver::Client},
    {11, CePreviousSection, Receiver::BearingDisplay},
    {12, CeNextSection, Receiver::BearingDisplay},
    {18, CeEventStorage, Receiver::Client},
    {19, CeStoreEventsInClkFile, Receiver::Client},
    {20, CeStoreEventsInDatabase, Receiver::Client},
    {52, CeStop, Receiver::Client},
    {83, CeBearingDisplayCommand, Receiver::BearingDisplay},
    {84, CeBearingDisplayCommand, Receiver::BearingDisplay},
    {85, CeBearingDisplayCommand, Receiver::BearingDisplay},
    {87, CeClickIdentification, Receiver::Client},
    {101, CeBearingDisplayCommand, Receiver::BearingDisplay},
    {102, CeBearingDisplayCommand, Receiver::BearingDisplay},
    {103, CeBearingDisplayCommand, Receiver::BearingDisplay},
    {104, CeBearingDisplayCommand, Receiver::BearingDisplay},
    {105, CeBearingDisplayCommand, Receiver::BearingDisplay},
    {106, CeBearingDisplayCommand, Receiver::BearingDisplay},
    {108, CeBearingDisplayCommand, Receiver::BearingDisplay},
    {109, CeBearingDisplayCommand, Receiver::BearingDisplay},
    {110, CeBearingDisplayCommand, Receiver::BearingDisplay},
    {112, CePassedOn, Receiver::WaveformIfShown},
    {113, CePassedOn, Receiver::WaveformIfShown},
    {114, CePassedOn, Receiver::WaveformIfShown},
    {115, CeBearingDisplayCommand, Receiver::BearingDisplay},
    {116, CeBearingDisplayCommand, Receiver::BearingDisplay},
    {117, CeBearingDisplayCommand, Receiver::BearingDisplay},
    {118, CeBearingDisplayCommand, Receiver::BearingDisplay},
    {119, CeBearingDisplayCommand, Receiver::BearingDisplay},
    {120, CeBearingDisplayCommand, Receiver::BearingDisplay},
    {122, CePassedOn, Receiver::BearingDisplayIfShown},
    {123, CeEventsManager, Receiver::Client},
    {124, CeCalibrationUpdate, Receiver::Client},
    {125, CeCheckEventDatabase, Receiver::Client},
    {126, CeOpenDatabase, Receiver::Client},
    {134, CeShowTrackedClicks, Receiver::Client},
    {139, CeTrackerOptions, Receiver::Client},
    {144, CeCopyEventsToDatabase, Receiver::Client},
    {145, CeCopyEventsToFile, Receiver::Client},
    {150, CeBearingDisplayCommand, Receiver::BearingDisplay},
    {152, CeBearingDisplayCommand, Receiver::Client},
    {156, CePlayWavFile, Receiver::BearingDisplay},
});

// The command's handler is there to run.
bool HandlerBuilt(const TSonadexMDIClient& client, const EnablerRow& row)
{
    switch (row.receiver) {
    case Receiver::Client:
        return client.handlesCommand(row.id);
    case Receiver::BearingDisplay: {
        plat::MdiChild* window = BearingWindow();
        return window && window->handlesCommand(row.id);
    }
    case Receiver::BearingDisplayIfShown:
    case Receiver::WaveformIfShown: {
        const DisplayKind kind =
            row.receiver == Receiver::WaveformIfShown ? DisplayKind::Waveform : DisplayKind::BearingTime;
        plat::MdiChild* window = DisplayWindow(kind);
        return !window || window->handlesCommand(row.id);
    }
    }
    return false;
}

} // namespace

EventDatabaseState& eventDatabaseState() { return *Installed(); }

std::shared_ptr<EventDatabaseState> installEventDatabaseState(std::shared_ptr<EventDatabaseState> state)
{
    auto previous = Installed();
    Installed() = state ? std::move(state) : std::make_shared<EventDatabaseState>();
    return previous;
}

void CeClickFileCommand(plat::CommandEnabler& ce) { ce.enable(g_ClickFile != nullptr); }

void CeBearingDisplayCommand(plat::CommandEnabler& ce) { ce.enable(BearingWindow() != nullptr); }

void CePlayWavFile(plat::CommandEnabler& ce) { ce.enable(g_WavFile != nullptr); }

void CeNextSection(plat::CommandEnabler& ce)
{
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
    ce.enable(GPSTHING::First() != nullptr || eventDatabaseState().HasGpsTable());
}

void InstallCommandEnablers(TSonadexMDIClient& client)
{
    for (const EnablerRow& row : Rows) {
        client.onEnable(row.id, [&client, row](plat::CommandEnabler& ce) {
            row.enabler(ce);
            if (!HandlerBuilt(client, row))
                ce.enable(false);
        });
    }
}
