/*
 * Builds and removes the docked detection bar and formats the texts it shows. CreateStatusBar
 * walks the gadget table and sizes each gadget with a sample text from the same formatter that
 * serves its live values. The global pointer is set once the gadgets are in place, and other code
 * tests it to learn whether there is a bar.
 */
#include "app/DetectionStatusBar.h"

#include "app/SonadexApp.h"
#include "app/SonadexMDIClient.h"
#include "platform/core/Seams.h"
#include "platform/ui/Frame.h"
#include "platform/ui/StatusBar.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

plat::StatusBar* g_DetectionStatusBar = nullptr;

namespace {

struct GadgetSpec {
    std::uint32_t id;
    int width;                  // characters
    std::string (*widest)();    // the widest text it usually shows; a wider one widens it
};
// Left to right.
constexpr std::array<GadgetSpec, 5> Gadgets{{
    {BufferGadget, 5, [] { return BufferText(100); }},
    {TriggerRateGadget, 9, [] { return TriggerRateText(9999); }},
    {FileSizeGadget, 11, [] { return FileSizeText(std::uint64_t{1023} << 20); }},
    {NoiseGadget, 8, [] { return NoiseText(1.0, 16); }},
    {AdcStateGadget, 10, [] { return AdcStateText(3); }},
}};

template <class... Args>
std::string Format(const char* format, Args... args)
{
    // Longer results are cut to 63 characters and the terminator.
    char text[64];
    std::snprintf(text, sizeof text, format, args...);
    return text;
}

} // namespace

std::string BufferText(std::int32_t percent) { return Format("Buffer %d %%", percent); }

std::string TriggerRateText(std::int32_t clicksPerSecond) { return Format("Trigger rate %d Hz", clicksPerSecond); }

std::string FileSizeText(std::uint64_t bytes)
{
    // Whole kilobytes, rounded down: 1048575 bytes show as 1023 KB, one byte more as 1.0 MB.
    const std::uint64_t kb = bytes / 1024;
    if (kb < 1024)
        return Format("File Size %lu KB", static_cast<unsigned long>(kb));
    return Format("File Size %3.1f MB", static_cast<double>(kb) / 1024.0);
}

std::string NoiseText(double level, int bitsPerSample, bool power)
{
    // Half the converter's range, as samples are signed: 32768 for 16 bits.
    const double fullScale = std::ldexp(1.0, bitsPerSample - 1);
    // The floor keeps the logarithm finite: level 0 at 16 bits shows as -150 dB.
    const double ratio = std::max(level, 0.001) / (power ? fullScale * fullScale : fullScale);
    // The factors 10 and 20 make a power and its amplitude read alike: amplitude 3276.8 at 16
    // bits, or its square on the power scale, gives -20 dB.
    return Format("Noise %3.3g dB", (power ? 10.0 : 20.0) * std::log10(ratio));
}

std::string AdcStateText(std::uint32_t status)
{
    static constexpr std::array<const char*, 5> Texts{"ADC Idle", "ADC Running", "ADC Starting", "ADC Stopping",
                                                     "File End"};
    // EvAdcState takes the empty text as a sign to leave the gadget as it is.
    return status < Texts.size() ? Texts[status] : std::string();
}

void TSonadexMDIClient::CreateStatusBar()
{
    if (g_DetectionStatusBar)
        return;
    plat::Frame* frame = app_.MainFrame();
    if (!frame) {
        plat::messageBox(handle(), "can't find frame", "Error");
        return;
    }
    plat::StatusBar& bar = frame->addDockedStatusBar("Detection");
    for (const GadgetSpec& gadget : Gadgets)
        bar.addTextGadget(gadget.id, gadget.width, gadget.widest());
    g_DetectionStatusBar = &bar;
}

void TSonadexMDIClient::RemoveStatusBar()
{
    if (!g_DetectionStatusBar)
        return;
    if (plat::Frame* frame = app_.MainFrame())
        frame->removeDockedStatusBar(*g_DetectionStatusBar);
    // Cleared even when there is no frame, so that ShowGadget stops using the bar and
    // CreateStatusBar can build a new one.
    g_DetectionStatusBar = nullptr;
}
