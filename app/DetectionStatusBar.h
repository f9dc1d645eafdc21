// The detection status bar: a second, docked status bar with five text
// gadgets (buffer fill, trigger rate, file size, noise level, acquisition
// state), and the texts it shows. It lives from the first new file or
// start of detection until the display windows are destroyed.
//
// Threads: GUI thread only; the texts are pure functions, any thread.
#pragma once
#include <cstdint>
#include <string>

namespace plat {
class StatusBar;
}

enum DetectionGadget : std::uint32_t {
    BufferGadget = 1,
    FileSizeGadget = 2,
    NoiseGadget = 3,
    TriggerRateGadget = 4,
    AdcStateGadget = 5,
};

// The bar while it exists, else null.
extern plat::StatusBar* g_DetectionStatusBar;

std::string BufferText(std::int32_t percent);
std::string TriggerRateText(std::int32_t clicksPerSecond);
// "File Size %lu KB" below 1024 KB, else "File Size %3.1f MB".
std::string FileSizeText(std::uint64_t bytes);
// The background level in dB re full scale of a bitsPerSample converter:
// "Noise %3.3g dB". On the power scale ("Use true dB levels") the level is
// a power, in samples squared, and full scale is squared too.
std::string NoiseText(double level, int bitsPerSample, bool power = false);
// The acquisition status 0..4 as text; empty for any other value.
std::string AdcStateText(std::uint32_t status);
