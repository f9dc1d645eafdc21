// "Select Playback Device" (template PLAYBACKDEV): the sound device that
// playback uses, from the sound system's output devices in their
// numbering. OK keeps the choice in memory; "Default" also writes it to
// the defaults file.
//
// Threads: GUI thread only.
#pragma once
#include "platform/ui/Dialog.h"
#include "resources/PlaybackDeviceControls.h"

class PlayDevice : public plat::Dialog {
public:
    explicit PlayDevice(plat::WindowHandle parent);
    void setupWindow() override;
    // Stores the chosen device; refused ("No valid playback device") when
    // there is no device to choose.
    bool canClose() override;
    // "Default": the same, then the defaults file, then closes.
    void CmOk();

    using enum res::playback_device::Control;
};

bool RunPlayDeviceDialog(plat::WindowHandle parent);
