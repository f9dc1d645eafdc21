// "Play Back Rate" (template PBRATE): the playback rate, from five usual
// rates or any other. OK stores it and writes it into every section of the
// open click file, not into the defaults file. A rate other than the
// recording's changes speed and pitch.
//
// Threads: GUI thread only.
#pragma once
#include "platform/ui/Dialog.h"
#include "resources/PlaybackRateControls.h"

#include <cstdint>
#include <string>

class PBRateDlg : public plat::Dialog {
public:
    explicit PBRateDlg(plat::WindowHandle parent);
    void setupWindow() override;
    // Refuses an "Other" rate below 1 ("Play back rate = %d").
    bool canClose() override;
    // "Normal Speed": the recording's rate is checked.
    void CmNormalSpeed();

    using enum res::playback_rate::Control;

private:
    // Checks the radio button of that rate, or "Other" showing it.
    void ShowRate(std::uint32_t rate);
};

bool RunPlaybackRateDialog(plat::WindowHandle parent);
