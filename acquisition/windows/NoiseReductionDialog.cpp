/*
 * Edits the noise reduction switches: the constructor takes a snapshot of the settings,
 * setupWindow shows it, and canClose stores and saves what the buttons then hold.
 */
#include "acquisition/windows/NoiseReductionDialog.h"

#include "acquisition/windows/NoiseReductionDialogFields.h"
#include "acquisition/windows/PageValidationControls.h"
#include "model/DefaultsFile.h"
#include "model/SettingsLock.h"
#include "platform/core/Seams.h"
#include "resources/DetectionSettingsTemplates.h"
#include "session/ProgramShell.h"

Method::Method(plat::WindowHandle parent) : plat::Dialog(res::NoiseReductionTemplate(), parent)
{
    shown_ = ShowNoiseReduction(g_InputDeviceParams);
    onCommand(IdcNoiseReductionHelp, [this] { CmHelp(); });
}

void Method::setupWindow() { FillControls(*this, shown_, {}); }

bool Method::canClose()
{
    // Starting from the current block keeps its other fields.
    InputDeviceParams device = LockedCopy(g_InputDeviceParams);
    ReadNoiseReduction(ReadControls(*this, shown_), device);
    LockedStore(g_InputDeviceParams, device);
    // The dialog closes whatever the save reports.
    plat::messageBoxes(0, SaveDefaultSettingsOrTell(0x20));
    return true;
}

void Method::CmHelp()
{
    programShell().ShowHelp(kNoiseReductionHelpContext);
}
