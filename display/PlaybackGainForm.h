// The form "Plaback Gain": the gain in dB of click and WAV playback. Ok
// stores it and writes it to the defaults file; text that is no 16-bit
// integer is refused with the conversion error and the form stays open.
//
// Threads: GUI thread only.
#pragma once
#include "platform/ui/Dialog.h"
#include "resources/PlaybackGainControls.h"

#include <cstdint>
#include <optional>
#include <string>

class TPlabackGain : public plat::Dialog {
public:
    explicit TPlabackGain(plat::WindowHandle owner);
    void setupWindow() override { FormCreate(); }

    void FormCreate();
    void OkButtonClick();
    void CancelButtonClick();

    using enum res::playback_gain::Control;
};

// The gain the text stands for: an integer, blanks around it allowed, in the
// range of the stored 16-bit gain; nothing otherwise.
std::optional<std::int16_t> GainFromText(const std::string& text);

bool RunPlaybackGainForm(plat::WindowHandle owner);
