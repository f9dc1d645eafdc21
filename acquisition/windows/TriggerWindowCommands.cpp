#include "acquisition/windows/TriggerWindowCommands.h"

#include "acquisition/DetectionMessages.h"
#include "app/SonadexApp.h"
#include "app/SettingsCommandsDetection.h"
#include "app/SonadexMDIClient.h"

void OpenDetectionSettingsSheet(bool unlessBusy)
{
    if (!g_MainWindow || (unlessBusy && g_App && g_App->IsBusy()))
        return;
    CmAnalysisParameters(g_MainWindow->handle());
}

void PostThresholdsChanged()
{
    if (g_MainWindow)
        plat::postMessage(g_MainWindow->handle(), AnalMsgStatus, StatusThresholdsChanged, 0);
}
