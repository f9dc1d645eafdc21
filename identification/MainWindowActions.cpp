#include "identification/MainWindowActions.h"

#include "app/Navigate.h"
#include "app/SettingsCommandsDetection.h"
#include "display/OfflineTrainId.h"
#include "model/CommandIds.h"
#include "model/OpenFileState.h"
#include "session/ProgramShell.h"

void PumpWaitingMessagesViaClient() { PumpRunMessages(); }

void GotoSection(std::uint32_t n) { GoToSection(n); }

bool OpenClickFile(const std::string& path)
{
    if (!programShell().MainWindow())
        return false;
    programShell().OpenClickFile(path);
    return g_ClickFile && g_ClickFilePath == path;
}

void SaveClicksInMemory()
{
    programShell().FlushClickStore();
}

void PostFiltersCommand()
{
    if (const plat::WindowHandle main = programShell().MainWindow())
        plat::sendMessage(main, plat::WM_COMMAND, CmOfflineFiltersId, 0);
}
