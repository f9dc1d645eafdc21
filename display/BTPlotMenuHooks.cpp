// Where the mouse handlers of the plot pane call into its pop-up menus and
// click editing: manual tracking while detecting, the hover pop-up and the
// readout line. Those come with the pane's menus; until then the calls do
// nothing, and a left button pressed while detecting with tracking on
// neither marks nor selects.
#include "display/BTPlot.h"

#include "app/ApplicationMode.h"
#include "model/SettingsBlocks.h"
#include "platform/core/Seams.h"

bool BTPlot::ManualTracking() const
{
    return plat::applicationMode() == ModeAnalysingRawData && g_TrackingParams.trackingMode != 0;
}

void BTPlot::TrackingButtonDown(plat::Point) {}

void BTPlot::TrackingButtonUp(plat::Point) {}

void BTPlot::TrackingMove(plat::Point) {}

void BTPlot::ArmMouseTracking() {}

void BTPlot::ShowReadout(plat::Point) {}

void BTPlot::CloseHoverAfterMove(plat::Point) {}
