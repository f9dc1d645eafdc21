// The plot pane's hover pop-up (the measurements of the click the mouse
// rests on) and the readout line of the time and value under the cursor.
// The pop-up goes when the pointer moves off its point or leaves the pane,
// also while the program is busy, and when the view changes.
#include "display/BTPlot.h"

#include "app/FormLaunchers.h"
#include "display/BearingTimeDisplay.h"
#include "display/PrintfText.h"
#include "model/OldClick.h"
#include "model/OpenFileState.h"
#include "model/SectionPoint.h"
#include "model/SettingsBlocks.h"
#include "model/TimeFormat.h"
#include "model/TimeRoutines.h"

#include <cstdlib>

namespace {

// A move this far from the last noted point closes the pop-up.
constexpr int kHoverSlack = 3;

} // namespace

void BTPlot::EvMouseHover(plat::Point point, plat::Point screen)
{
    if (rightButtonTracking || leftButtonDown || popupOpen || screen == lastHoverPoint_)
        return;
    lastHoverPoint_ = screen;
    if (!g_DisplayParams.showClickInfo || !client_.contains(point))
        return;
    if (OldClick* click = ClickAt(point))
        ShowClickHover(click, screen.x, screen.y);
}

void BTPlot::CloseHoverAfterMove(plat::Point point)
{
    if (!g_DisplayParams.showClickInfo)
        return;
    if (std::abs(point.x - lastMovePoint_.x) > kHoverSlack || std::abs(point.y - lastMovePoint_.y) > kHoverSlack) {
        CloseClickHover();
        lastMovePoint_ = point;
    }
}

std::optional<std::string> BTPlot::ReadoutText(plat::Point point) const
{
    const double rate = DisplaySampleRate();
    if (!g_CurrentSection || !client_.contains(point) || !(rate > 0.0))
        return std::string();
    const double t = XToSample(point.x) / rate;
    const std::string time = g_DisplayParams.timeShown == 1
                                 ? PrintfText("%5.2fs", t)
                                 : FormatTimeMs(AddSeconds(g_CurrentSection->start, t), 0);
    const double value = YToValue(point.y);
    switch (g_DisplayParams.verticalAxis) {
    case AxisBearing: return PrintfText("%s, %5.2f\u00B0", time.c_str(), value);
    case AxisIci:
        return value <= 0.01 ? PrintfText("%s, %3.2fms ICI", time.c_str(), value * 1000.0)
                             : PrintfText("%s, %3.2fs ICI", time.c_str(), value);
    case AxisAmplitude: return PrintfText("%ss, %5.1f dB", time.c_str(), value);
    default: return std::nullopt;
    }
}

void BTPlot::ShowReadout(plat::Point point)
{
    pointer_ = point;
    if (!owner_)
        return;
    if (const std::optional<std::string> text = ReadoutText(point))
        owner_->SetReadout(*text);
}

void BTPlot::ReadoutFollowsView()
{
    if (owner_ && pointer_ && !owner_->Readout().empty())
        ShowReadout(*pointer_);
}

void BTPlot::EvMouseLeave()
{
    CloseClickHover();
    pointer_.reset();
    if (owner_)
        owner_->ClearReadout();
}

void BTPlot::EvKillFocus()
{
    if (owner_)
        owner_->ClearReadout();
}
