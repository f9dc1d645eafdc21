/*
 * Looks up the main window at each request and does nothing without one; the settings sheet is
 * opened by a direct call, the threshold news by a posted message.
 */
#include "acquisition/windows/TriggerWindowCommands.h"

#include "acquisition/DetectionMessages.h"
#include "app/SettingsCommandsDetection.h"
#include "platform/core/MessageCore.h"
#include "session/ProgramShell.h"

void OpenDetectionSettingsSheet(bool unlessBusy)
{
    const plat::WindowHandle main = programShell().MainWindow();
    if (!main || (unlessBusy && programShell().IsBusy()))
        return;
    CmAnalysisParameters(main);
}

void PostThresholdsChanged()
{
    if (const plat::WindowHandle main = programShell().MainWindow())
        plat::postMessage(main, AnalMsgStatus, StatusThresholdsChanged, 0);
}
