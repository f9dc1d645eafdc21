// The display's response table as far as it stands now: moving between
// sections, the vertical axis modes and re-draw. The display's other
// commands are not in the table yet, so their menu items stay greyed.
#include "display/BearingTimeDisplay.h"

#include "app/ApplicationMode.h"
#include "app/SonadexApp.h"
#include "display/NightDay.h"
#include "model/DisplayServices.h"
#include "model/OldClick.h"
#include "model/OpenFileState.h"
#include "model/SectionPoint.h"
#include "model/SettingsBlocks.h"
#include "platform/core/Seams.h"
#include "platform/system/MessageBeep.h"
#include "platform/ui/MdiChild.h"

namespace {

enum DisplayCommand : std::uint32_t {
    CmPreviousSectionId = 11,
    CmNextSectionId = 12,
    CmReDrawId = 102,
    CmToggleIciId = 103,
    CmShowBearingsId = 118,
    CmIntervalsId = 119,
    CmAmplitudeId = 120,
};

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
    if (g_App)
        g_App->ShowSectionCount();
}

bool Busy()
{
    return IsBusyMode(plat::applicationMode());
}

} // namespace

void BearingTimeDisplay::InstallResponseTable(plat::MdiChild& window)
{
    window.onCommand(CmNextSectionId, [this] { CmNextSection(); });
    window.onCommand(CmPreviousSectionId, [this] { CmPreviousSection(); });
    window.onCommand(CmReDrawId, [this] { CmReDraw(); });
    window.onCommand(CmToggleIciId, [this] { CmToggleIciDisplay(); });
    window.onCommand(CmShowBearingsId, [this] { SetAxisMode(AxisBearing); });
    window.onCommand(CmIntervalsId, [this] { SetAxisMode(AxisIci); });
    window.onCommand(CmAmplitudeId, [this] { SetAxisMode(AxisAmplitude); });
    window.onMessage(AppMsgNightDay, [this](plat::WParam scheme, plat::LParam lParam) -> plat::LResult {
        NightDayWindowOnNightDay(Handle(), static_cast<int>(scheme), lParam);
        plot_.OnNightDay(static_cast<int>(scheme));
        Redraw(true);
        return 0;
    });
    window.onMessage(DisplayMsgShowPosition, [this](plat::WParam, plat::LParam) -> plat::LResult {
        ShowPositionAtStart();
        return 0;
    });
}

void BearingTimeDisplay::CmNextSection()
{
    if (Busy() || !g_CurrentSection)
        return;
    OldClick::FlushBefore(0xFFFFFFFFu);
    GoToSection(*this, SectionNext(g_CurrentSection));
}

void BearingTimeDisplay::CmPreviousSection()
{
    if (Busy() || !g_CurrentSection)
        return;
    OldClick::FlushBefore(0xFFFFFFFFu);
    GoToSection(*this, SectionPrev(g_CurrentSection));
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
