// The display's response table, and the commands that move the view:
// sections, scrolling in time, the vertical axis, zoom and mark.
#include "display/BearingTimeDisplay.h"

#include "model/ApplicationMode.h"
#include "display/NightDay.h"
#include "display/SafeNumbers.h"
#include "display/Zoom.h"
#include "model/OldClick.h"
#include "model/OpenFileState.h"
#include "model/SectionPoint.h"
#include "model/SettingsBlocks.h"
#include "platform/audio/WaveBuffer.h"
#include "platform/audio/WaveMessages.h"
#include "platform/core/Seams.h"
#include "platform/system/MessageBeep.h"
#include "platform/ui/MdiChild.h"
#include "platform/ui/PaintWindow.h"
#include "session/ProgramShell.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <utility>

namespace {

// Makes section the current one and loads it.
void GoToSection(BearingTimeDisplay& display, SectionPoint* section)
{
    if (!section) {
        plat::messageBeep();   // no neighbour: the display stays where it is
        return;
    }
    g_CurrentSection = section;
    g_DisplayParams.startTime = 0.0f;
    display.UpdateDisplay(2);
    programShell().ShowSectionCount();
}

// A command of the busy rule: refused while the application is busy.
std::function<void()> UnlessBusy(std::function<void()> command)
{
    return [command = std::move(command)] {
        if (!IsAppBusy())
            command();
    };
}

} // namespace

void BearingTimeDisplay::InstallResponseTable(plat::MdiChild& window)
{
    using Handler = std::function<void()>;
    const std::pair<std::uint32_t, Handler> table[] = {
        {11, UnlessBusy([this] { CmPreviousSection(); })},
        {83, [this] { RunOfflineTrainId(); }},
        {84, [this] { StopOfflineTrainId(); }},
        {85, [this] { SetSeedClick(); }},
        {12, UnlessBusy([this] { CmNextSection(); })},
        {101, [this] { CmDisplayOptions(); }},
        {102, [this] { CmReDraw(); }},
        {103, [this] { CmToggleIciDisplay(); }},
        {104, UnlessBusy([this] { CmZoomIn(); })},
        {105, UnlessBusy([this] { CmZoomOut(); })},
        {106, UnlessBusy([this] { CmUnMark(); })},
        {115, [this] { UndoMarkedClicks(); }},
        {116, [] {}},   // undo of the marked area: nothing to undo
        {117, [this] { CmHighlightTrackedClicks(); }},
        {118, [this] { SetAxisMode(AxisBearing); }},
        {119, [this] { SetAxisMode(AxisIci); }},
        {120, [this] { SetAxisMode(AxisAmplitude); }},
        {121, [this] { LabelMarkedClicks(121); }},
        {122, [this] { CmAdvancedAreaSelection(); }},
        {128, [this] { LabelMarkedClicks(128); }},
        {129, [this] { AddSelectedToEvent(); }},
        {150, [this] { PlayClickSequence(); }},
        {151, [this] { SelectWhalesForPlayback(); }},
        {153, [this] { CmPlayClickedOnClicks(); }},
        {156, [this] { PlayWavFile(); }},
        {171, UnlessBusy([this] { CmScrollForward(); })},
        {172, UnlessBusy([this] { CmScrollBack(); })},
        {1501, [this] { PlayWhale(); }},
        {1502, [this] { PlayWhaleWithEchoes(); }},
        {1600, [this] { CopyToClipboard(); }},
    };
    for (const auto& [id, handler] : table)
        window.onCommand(id, handler);
    // Key repeat, "&Label Click" and un-labelling act on the pane.
    for (std::uint32_t id : {108u, 109u, 110u, 1500u, 1503u, 1504u, 1505u})
        window.onCommand(id, [this](std::uint32_t command) { ForwardToPlot(command); });
    window.onMessage(AppMsgNightDay, [this](plat::WParam scheme, plat::LParam lParam) -> plat::LResult {
        NightDayWindowOnNightDay(Handle(), static_cast<int>(scheme), lParam);
        plot_.OnNightDay(static_cast<int>(scheme));
        Redraw(true);
        return 0;
    });
    window.onMessage(plat::WM_TIMER, [this](plat::WParam id, plat::LParam) -> plat::LResult {
        EvTimer(static_cast<std::uint32_t>(id));
        return 0;
    });
    window.onMessage(plat::MM_WOM_DONE, [this](plat::WParam, plat::LParam record) -> plat::LResult {
        EvWaveOutDone(plat::completedBuffer(record));
        return 0;
    });
    window.onMessage(DisplayMsgShowPosition, [this](plat::WParam, plat::LParam) -> plat::LResult {
        ShowPositionAtStart();
        return 0;
    });
}

void BearingTimeDisplay::CmNextSection()
{
    if (!g_CurrentSection)
        return;
    OldClick::FlushBefore(0xFFFFFFFFu);
    GoToSection(*this, SectionNext(g_CurrentSection));
}

void BearingTimeDisplay::CmPreviousSection()
{
    if (!g_CurrentSection)
        return;
    OldClick::FlushBefore(0xFFFFFFFFu);
    GoToSection(*this, SectionPrev(g_CurrentSection));
}

void BearingTimeDisplay::CmScrollForward()
{
    const SectionPoint* section = g_CurrentSection;
    if (!section)
        return;
    const double next = std::trunc(g_DisplayParams.windowLength + static_cast<double>(g_DisplayParams.startTime) -
                                   g_DisplayParams.overlap);
    // The start in samples is taken in 64 bits, so a late start at a high
    // rate cannot wrap round to a small one; a start before the section
    // (an overlap longer than the window) goes nowhere.
    if (!(next >= 0.0))
        return;
    const std::uint32_t seconds = SaturateU32(next);
    const std::uint64_t samples = std::uint64_t{seconds} * g_InputWaveFormat.samplesPerSec;
    if (samples > section->duration)
        return;
    g_DisplayParams.startTime = static_cast<float>(seconds);
    UpdateDisplay(1);
}

void BearingTimeDisplay::CmScrollBack()
{
    const double back = static_cast<double>(g_DisplayParams.startTime) -
                        (static_cast<double>(g_DisplayParams.windowLength) - g_DisplayParams.overlap);
    g_DisplayParams.startTime = static_cast<float>(std::max(back, 0.0));
    UpdateDisplay(1);
}

void BearingTimeDisplay::SetAxisMode(std::uint32_t mode)
{
    g_DisplayParams.verticalAxis = mode;
    SetCaption();
    Redraw(true);
}

void BearingTimeDisplay::CmToggleIciDisplay()
{
    SetAxisMode((g_DisplayParams.verticalAxis + 1) % 3);
}

void BearingTimeDisplay::CmZoomIn()
{
    // The pane's current record is the top of its own zoom stack.
    if (plot_.currentZoom->markActive)
        plot_.ZoomIn();
}

void BearingTimeDisplay::CmZoomOut()
{
    plot_.ZoomOut();
}

void BearingTimeDisplay::CmUnMark()
{
    plot_.UnMark();
}

void BearingTimeDisplay::ForwardToPlot(std::uint32_t id)
{
    if (plat::PaintWindow* pane = plot_.Pane())
        plat::sendMessage(pane->handle(), plat::WM_COMMAND, id, 0);
}
