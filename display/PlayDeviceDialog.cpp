/*
 * Offers the output devices found by a fresh scan and stores the chosen row in g_PlaybackParams.
 * The row index itself is kept as the device number, so the rows must stay in scan order. canClose
 * does the check and the storing, and CmOk builds on it before writing the defaults file.
 */
#include "display/PlayDeviceDialog.h"

#include "acquisition/windows/DetectionSheetPage.h"
#include "model/SettingsBlocks.h"
#include "platform/audio/AudioDevices.h"
#include "resources/PlaybackTemplates.h"

PlayDevice::PlayDevice(plat::WindowHandle parent) : plat::Dialog(res::PlaybackDeviceTemplate(), parent)
{
    setTextLimit(kDevices, 32);
    onCommand(kDefault, [this] { CmOk(); });
}

void PlayDevice::setupWindow()
{
    clearList(kDevices);
    const plat::AudioDevices devices = plat::AudioDevices::scan();
    for (const plat::AudioDevice& device : devices.list(plat::AudioDirection::Output))
        addString(kDevices, device.name);
    setSelectedIndex(kDevices, g_PlaybackParams.deviceNumber);
}

bool PlayDevice::canClose()
{
    const int index = selectedIndex(kDevices);
    // Set ahead of the refusal, so an empty list also leaves deviceValid false.
    g_PlaybackParams.deviceValid = count(kDevices) > 0;
    if (count(kDevices) == 0 || index < 0) {
        plat::messageBox(handle(), "No valid playback device", "");
        return false;
    }
    g_PlaybackParams.deviceNumber = static_cast<std::int16_t>(index);
    return true;
}

void PlayDevice::CmOk()
{
    if (!canClose())
        return;
    SaveBlocksOrComplain(handle(), BitPlaybackParams);
    closeDialog(plat::IDOK);
}

bool RunPlayDeviceDialog(plat::WindowHandle parent)
{
    PlayDevice dialog(parent);
    return dialog.execute() == plat::IDOK;
}
