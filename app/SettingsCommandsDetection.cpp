/*
 * Opens the detector's settings dialogs and passes on what they change. The two filter commands
 * share RunFilterDialog, which edits a copy of a record and stores it back through the settings
 * lock. The analysis and offline commands run a sheet and then bring the displays up to date.
 * InstallDetectionSettingsCommands binds the commands to the client and registers the factory for
 * the analysis pages.
 */
#include "app/SettingsCommandsDetection.h"

#include "acquisition/windows/AnalysisPages.h"
#include "acquisition/windows/DetectionSheet.h"
#include "acquisition/windows/DetectionSheetPage.h"
#include "acquisition/windows/DigitalFilterDialog.h"
#include "acquisition/windows/NoiseReductionDialog.h"
#include "model/ApplicationMode.h"
#include "app/SettingsCommands.h"
#include "display/PowerCorr.h"
#include "model/CommandIds.h"
#include "model/OldClickServices.h"
#include "model/OpenFileState.h"
#include "model/SettingsBlocks.h"
#include "model/SettingsLock.h"
#include "platform/core/MessageCore.h"
#include "platform/core/Seams.h"
#include "platform/ui/CommandTarget.h"
#include "platform/ui/PropertySheet.h"

namespace {

bool Busy() { return IsBusyMode(plat::applicationMode()); }

// Runs the filter dialog on one filter record and saves it with the plot options.
void RunFilterDialog(plat::WindowHandle client, DigitalFilterParams& filter, std::uint32_t mask, const char* caption)
{
    const unsigned rate = LockedCopy(g_InputWaveFormat).samplesPerSec;
    // The dialog works on this copy, so the shared record does not change field by field while the
    // user is typing.
    DigitalFilterParams edited = LockedCopy(filter);
    int result = 0;
    {
        DigFilterDialog dialog(client, edited, g_FilterPlotParams, rate, std::string(caption));
        result = dialog.execute();
    }
    // The record is stored whatever the result; only saving the blocks depends on a result other
    // than 0.
    LockedStore(filter, edited);
    if (result != 0)
        SaveBlocksOrComplain(client, mask);
}

} // namespace

void CmNoiseReduction(plat::WindowHandle client)
{
    if (Busy())
        return;
    Method dialog(client);
    dialog.execute();
}

void CmAnalysisParameters(plat::WindowHandle client)
{
    if (Busy())
        return;
    {
        AnalParmsSheet sheet(client);
        sheet.Execute();
    }
    // Posted, so that the command runs after this handler has returned, and only for an open click
    // file that is not locked.
    if (g_ClickFile && !g_FileLocked)
        plat::postMessage(client, plat::WM_COMMAND, CmShowTriggersId, 0);
}

void CmOfflineFilters(plat::WindowHandle client)
{
    if (Busy())
        return;
    {
        plat::PropertySheet sheet("Offline Filtering and FFT's", client, plat::PropertySheet::ApplyButton::LeftOut);
        // The sheet is given references to these pages, so they must stay alive until execute has
        // returned.
        const auto pages = MakeAnalysisPages(g_OfflineAnalysisParams, false);
        for (const auto& page : pages)
            sheet.addPage(*page);
        sheet.execute();
    }
    // The redraw waits in the message queue, so the two direct calls below run before it.
    plat::postMessage(client, plat::WM_COMMAND, CmReDraw, 0);
    oldClickServices().ShowClickWave(nullptr);
    if (g_PowerCorrWindow)
        g_PowerCorrWindow->AnalysisSettingsChanged();
}

void CmDigitalFilter(plat::WindowHandle client)
{
    // Unlike the three commands above, the filter commands make no busy test, so they also open
    // during a busy mode; RunFilterDialog therefore has to keep to locked copies of the shared
    // records.
    RunFilterDialog(client, g_TriggerFilterParams, 0x18000,
                    "Filter to run on data before trigger and optionally storage");
}

void CmDigitalPreFilter(plat::WindowHandle client)
{
    RunFilterDialog(client, g_PreFilterParams, 0x210000,
                    "Pre filter to run on data before click triggering and before click storage");
}

void InstallDetectionSettingsCommands(plat::CommandTarget& table, plat::WindowHandle client)
{
    table.onCommand(CmNoiseReductionId, [client] { CmNoiseReduction(client); });
    table.onCommand(CmAnalysisParametersId, [client] { CmAnalysisParameters(client); });
    table.onCommand(CmDigitalFilterId, [client] { CmDigitalFilter(client); });
    table.onCommand(CmDigitalPreFilterId, [client] { CmDigitalPreFilter(client); });
    table.onCommand(CmOfflineFiltersId, [client] { CmOfflineFilters(client); });
    // CmOfflineFilters calls MakeAnalysisPages directly and does not depend on this registration.
    SetAnalysisPagesFactory(MakeAnalysisPages);
}
