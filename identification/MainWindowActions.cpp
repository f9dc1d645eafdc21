#include "identification/MainWindowActions.h"

#include "app/Navigate.h"
#include "app/SettingsCommandsDetection.h"
#include "app/SonadexMDIClient.h"
#include "display/OfflineTrainId.h"
#include "model/CommandIds.h"
#include "model/OpenFileState.h"

void PumpWaitingMessagesViaClient() { PumpRunMessages(); }

void GotoSection(std::uint32_t n) { GoToSection(n); }

bool OpenClickFile(const std::string& path)
{
    if (!g_MainWindow)
        return false;
    g_MainWindow->OpenClickFile(path, false);
    return g_ClickFile && g_ClickFilePath == path;
}

void SaveClicksInMemory()
{
    if (g_MainWindow)
        g_MainWindow->FlushClickStore();
}

void PostFiltersCommand()
{
    if (g_MainWindow)
        plat::sendMessage(g_MainWindow->handle(), plat::WM_COMMAND, CmOfflineFiltersId, 0);
}
