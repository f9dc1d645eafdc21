#include "app/EventCommands.h"

#include "app/DisplayWindows.h"
#include "app/FormLaunchers.h"
#include "app/MainMessages.h"
#include "app/SonadexApp.h"
#include "app/SonadexMDIClient.h"
#include "model/CommandIds.h"
#include "model/OldClick.h"
#include "model/OpenFileState.h"
#include "model/SettingsBlocks.h"
#include "platform/core/Seams.h"
#include "platform/system/Programs.h"
#include "session/EventDatabase.h"
#include "session/OfflineEvent.h"

#include <array>
#include <cstdint>

#ifndef VELMORA_MAKER_WEB_PAGE
#define VELMORA_MAKER_WEB_PAGE ""
#endif
#ifndef VELMORA_ONLINE_HELP_PAGES
#define VELMORA_ONLINE_HELP_PAGES ""
#endif

namespace {

struct EventCommand {
    std::uint32_t id;
    void (TSonadexMDIClient::*handler)();
};

constexpr auto Commands = std::to_array<EventCommand>({
    {CmEventStorageId, &TSonadexMDIClient::CmEventStorage},
    {CmStoreEventsInClkFileId, &TSonadexMDIClient::CmStoreEventsInClkFile},
    {CmStoreEventsInDatabaseId, &TSonadexMDIClient::CmStoreEventsInDatabase},
    {CmBulkSoundFileAnalysisId, &TSonadexMDIClient::CmBulkSoundFileAnalysis},
    {CmClickIdentificationId, &TSonadexMDIClient::CmClickIdentification},
    {CmEventsManagerId, &TSonadexMDIClient::CmEventsManager},
    {CmCheckEventDatabaseId, &TSonadexMDIClient::CmCheckEventDatabase},
    {CmOpenDatabaseId, &TSonadexMDIClient::CmOpenDatabase},
    {CmReanalyseClicksId, &TSonadexMDIClient::CmReanalyseClicks},
    {CmCopyEventsToDatabaseId, &TSonadexMDIClient::CmCopyEventsToDatabase},
    {CmCopyEventsToFileId, &TSonadexMDIClient::CmCopyEventsToFile},
    {CmOstlOnTheWebId, &TSonadexMDIClient::CmOstlOnTheWeb},
    {CmOnlineHelpPagesId, &TSonadexMDIClient::CmOnlineHelpPages},
});

// The desktop's viewer on a web page; nothing when the page is not set, and
// nothing shown when it cannot be opened.
void OpenWebPage(const std::string& address)
{
    if (!address.empty())
        plat::shellOpen(address);
}

} // namespace

void InstallEventCommands(TSonadexMDIClient& client)
{
    for (const EventCommand& command : Commands)
        client.onCommand(command.id, [&client, handler = command.handler] { (client.*handler)(); });
    client.onMessage(MainMsgEventsChanged, [&client](plat::WParam, plat::LParam) { return client.EvEventsChanged(); });
}

void TSonadexMDIClient::FollowEventsLater()
{
    if (!eventsChangedPosted_)
        eventsChangedPosted_ = plat::postMessage(handle(), MainMsgEventsChanged);
}

plat::LResult TSonadexMDIClient::EvEventsChanged()
{
    eventsChangedPosted_ = false;
    displayWindowServices().ShowEventsAsStored();
    return 0;
}

std::string MakerWebPage() { return VELMORA_MAKER_WEB_PAGE; }

std::string OnlineHelpPages() { return VELMORA_ONLINE_HELP_PAGES; }

void TSonadexMDIClient::CmEventStorage()
{
    if (!RunStorageOptionsForm(handle()))
        return;
    // The form chose the storage: everything showing events follows it.
    SetEventStorage(g_EventStorageParams.storage);
}

void TSonadexMDIClient::CmStoreEventsInClkFile() { SetEventStorage(EventKindFile); }

void TSonadexMDIClient::CmStoreEventsInDatabase()
{
    // Events go to a database only while one is open: the one the ini files
    // name is opened first. When it cannot be, its box says why and events
    // stay in the click file.
    if (IsDatabaseClosed() != 0 && !OpenEventDatabase(handle()))
        return;
    g_EventStorageParams.databaseEnabled = 1;
    SetEventStorage(EventKindDatabase);
}

void TSonadexMDIClient::SetEventStorage(std::uint32_t storage)
{
    // What the event database waits for is written before the switch, so
    // that no label waits unseen behind the other storage.
    OldClick::WriteWaitingDatabaseRows();
    g_EventStorageParams.storage = storage;
    app_.SetStorageButtons(static_cast<int>(storage));
    plat::postMessage(handle(), plat::WM_COMMAND, CmReDraw);
    // The map shows the events of the storage: same extent, new drawing.
    if (DisplayWindow(DisplayKind::Map))
        displayWindowServices().MapUpdatePlot(false, true);
    CloseEventManager();
}

void TSonadexMDIClient::CmClickIdentification()
{
    if (!RunClickIdentificationForm(handle()))
        return;
    if (!DisplayWindow(DisplayKind::BearingTime) || !g_FileLocked)
        return;
    if (plat::messageBox(handle(), "Do you want to run these settings ?", "Click Identification", plat::MB_YESNO) ==
        plat::IDYES)
        RunClickReAnalysisForm(handle());
}

void TSonadexMDIClient::CmReanalyseClicks() { RunClickReAnalysisForm(handle()); }

void TSonadexMDIClient::CmBulkSoundFileAnalysis() { ShowBulkSoundFilesForm(handle(), handle()); }

void TSonadexMDIClient::CmEventsManager() { ShowEventManager(handle()); }

void TSonadexMDIClient::CmCheckEventDatabase() { RunCheckDataBaseForm(handle()); }

void TSonadexMDIClient::CmOpenDatabase() { OpenDatabaseFile(handle()); }

void TSonadexMDIClient::CmOstlOnTheWeb() { OpenWebPage(MakerWebPage()); }

void TSonadexMDIClient::CmOnlineHelpPages() { OpenWebPage(OnlineHelpPages()); }
