#include "app/CommandForwarding.h"

#include "app/DisplayWindows.h"
#include "app/SonadexMDIClient.h"
#include "display/BearingTimeDisplay.h"
#include "model/CommandIds.h"
#include "platform/ui/MdiChild.h"
#include "platform/ui/PaintWindow.h"
#include "platform/ui/VirtualKeys.h"

#include <array>

namespace {

// Previous and next section, train identification, display options, the
// highlight, re-draw, the axis modes, area selection, zoom and un-mark, the
// scroll speeds, undo, the bearing/interval toggle, click and WAV playback.
constexpr auto BearingCommands = std::to_array<std::uint32_t>({
    CmPreviousSectionId, CmNextSectionId, CmRunOfflineIdId, CmStopOfflineIdId, CmMakeStartClick,
    CmDisplayOptions, CmReDraw, CmToggleIci, CmZoomIn, CmZoomOut, CmRemoveMark,
    CmKeyRepeatFast, CmKeyRepeatMedium, CmKeyRepeatSlow, CmUndoAllClicks, CmUndoMarkedArea,
    CmHighlightTracked, CmShowBearing, CmShowIci, CmShowAmplitude, CmAdvancedAreaSelectionId,
    CmPlayClickSequenceId, CmPlayWavFileId,
});

// The length and bearing measures: off, line, cross correlation.
constexpr auto WaveCommands = std::to_array<std::uint32_t>(
    {CmWaveNoMeasurements, CmWaveLineMeasurement, CmWaveCrossCorrelation});

void PostCommand(DisplayKind kind, std::uint32_t id)
{
    if (plat::MdiChild* window = DisplayWindow(kind))
        plat::postMessage(window->handle(), plat::WM_COMMAND, id, 0);
}

// The bearing/time display's plot pane, when the display is on screen.
plat::WindowHandle PlotPane()
{
    if (!g_BearingDisplay)
        return 0;
    plat::PaintWindow* pane = g_BearingDisplay->Plot().Pane();
    return pane ? pane->handle() : 0;
}

// Hands a key message (key code; repeat count and flags) to the plot pane.
plat::LResult PassKey(std::uint32_t message, plat::WParam key, plat::LParam countAndFlags)
{
    if (plat::WindowHandle pane = PlotPane())
        plat::sendMessage(pane, message, key, countAndFlags);
    return 0;
}

} // namespace

std::span<const std::uint32_t> BearingDisplayCommands() { return BearingCommands; }

std::span<const std::uint32_t> WaveformCommands() { return WaveCommands; }

void ForwardToBearingDisplay(std::uint32_t id) { PostCommand(DisplayKind::BearingTime, id); }

void ForwardToWaveform(std::uint32_t id) { PostCommand(DisplayKind::Waveform, id); }

void InstallCommandForwarding(TSonadexMDIClient& client)
{
    for (std::uint32_t id : BearingCommands)
        client.onCommand(id, plat::CommandTarget::CommandHandler(ForwardToBearingDisplay));
    for (std::uint32_t id : WaveCommands)
        client.onCommand(id, plat::CommandTarget::CommandHandler(ForwardToWaveform));
    // EvKeyDown: left and right arrows step through the clicks; EvKeyUp ends
    // the plot's key repeat.
    client.onMessage(plat::WM_KEYDOWN, [](plat::WParam key, plat::LParam flags) {
        return PassKey(plat::WM_KEYDOWN, key, flags);
    });
    client.onMessage(plat::WM_KEYUP, [](plat::WParam key, plat::LParam flags) {
        return PassKey(plat::WM_KEYUP, key, flags);
    });
}
