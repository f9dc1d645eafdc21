// The hidden window of the acquisition thread (class "VelmoraADCWndClass"):
// every other thread, and other programs, reach the acquisition through it.
// It answers the detector's queries and buffer requests, the releases, the
// wave devices' completions and the drivers' timers, and the registered
// "DetectorStatusMessage" and "DetectorCommandMessage" of other programs.
//
// Threads: created by and runs on the acquisition thread; any thread may
// send or post to it.
#pragma once
#include "platform/core/MessageCore.h"

#include <cstdint>

class AdcWindow : public plat::MessageWindow {
public:
    // Registers the two messages of other programs and lets them in from other processes.
    AdcWindow();
    plat::LResult handleMessage(std::uint32_t id, plat::WParam wParam, plat::LParam lParam) override;

private:
    std::uint32_t detectorStatusMessage_;
    std::uint32_t detectorCommandMessage_;
};
