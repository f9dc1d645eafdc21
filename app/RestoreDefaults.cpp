/*
 * Puts the settings blocks back to built-in values, on one path for both commands; they differ
 * only in whether the porpoise values are laid on top. The order matters: the reset would wipe out
 * porpoise values set before it, and the save must follow both to store the final state. The input
 * device display is refreshed last, from the new values.
 */
#include "app/RestoreDefaults.h"

#include "acquisition/windows/DetectionSheetPage.h"
#include "model/ApplicationMode.h"
#include "app/SonadexApp.h"
#include "model/ConfigurationName.h"
#include "model/SettingsBlocks.h"
#include "platform/core/Seams.h"

namespace {

void SetFilter(DigitalFilterParams& filter, std::int16_t band, std::int32_t lowCut, std::int32_t highCut)
{
    filter.type = 1;   // Butterworth
    filter.band = band;
    filter.lowCut = lowCut;
    filter.highCut = highCut;
    filter.rippleDb = 2.0f;
    filter.order = 2;
}

void RestoreDefaults(plat::WindowHandle client, bool porpoise)
{
    if (IsBusyMode(plat::applicationMode()))
        return;
    // Any answer but Yes leaves the blocks and the defaults file untouched.
    if (plat::messageBox(client, "Are you sure you want to restore all default programme settings ?",
                         MainWindowTitle(), plat::MB_YESNO | plat::MB_ICONSTOP) != plat::IDYES)
        return;
    // Not busy: no detection thread reads the blocks now.
    ResetAllSettings();
    if (porpoise)
        ApplyPorpoiseValues();
    SaveBlocksOrComplain(client, kDefaultsFileMask);
    // Without an application object the settings are still reset and saved.
    if (g_App)
        g_App->ShowInputDevice();
}

} // namespace

// Fields not set here keep what they hold, so the full porpoise set needs ResetAllSettings()
// first.
void ApplyPorpoiseValues()
{
    // Half this rate is 250000, above the highest filter cut of 160000 set below.
    g_InputWaveFormat.samplesPerSec = 500000;

    TriggerParams& t = g_TriggerParams;
    t.backgroundConstant = 0.00001f;
    t.signalConstant = 0.1f;
    // Comes to 0.000001, a tenth of backgroundConstant.
    t.backgroundConstant2 = 0.1f * 0.00001f;
    t.onThreshold = 8;
    // At 500000 samples per second, 40 samples last 80 microseconds and the 512 of maxLength about
    // 1 ms.
    t.preSamples = 40;
    t.postSamples = 0;
    t.maxLength = 512;
    t.energyTestOn = 0;
    t.classifyNewClicks = 0;
    t.endCount = 100;
    t.vetoAngle = 0;

    InputDeviceParams& d = g_InputDeviceParams;
    d.deviceType = 5;   // NI-DAQ board
    d.triggerMethod = 1;
    d.deviceNumber = 0;
    d.inputRange = 20;   // board gain code
    d.keepRawData = 1;

    g_ThresholdParams.flags = 5;
    g_ThresholdParams.onSd = 8.0f;
    g_ThresholdParams.onOffRatio = 1.0f;

    SetFilter(g_PreFilterParams, 1, 40000, 160000);       // high pass
    SetFilter(g_TriggerFilterParams, 3, 100000, 160000);  // band pass
}

void CmRestoreSpermWhale(plat::WindowHandle client) { RestoreDefaults(client, false); }
void CmRestorePorpoise(plat::WindowHandle client) { RestoreDefaults(client, true); }
