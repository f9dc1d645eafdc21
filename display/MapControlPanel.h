// The control panel across the top of the map window: its controls by id,
// where they sit, and the margins that leave room around the pane for the
// panel, the corner labels and the scale bar.
//
// Threads: GUI thread only.
#pragma once
#include "display/MapExtent.h"

namespace plat {
class ChildControls;
}

enum MapControl : int {
    MapCtlGrid = 135,
    MapCtlFile = 136,
    MapCtlSection = 137,
    MapCtlPrevious = 138,
    MapCtlPan = 141,
    MapCtlMeasure = 142,
    MapCtlReadout = 1000,
    MapCtlHours = 1260,
    MapCtlRange = 1262,
    MapCtlArrayLength = 1264,
    MapCtlAuto = 1266,
    MapCtlScale = 1267,
    MapCtlScaleUpDown = 1268,
};

// The panel's lower edge, where the window draws a line across.
inline constexpr int kMapPanelBottom = 56;

// The client size that shows every control and text of the panel, the
// corner labels and the scale bar around a pane of useful size.
plat::Size MapWindowClientSize();

// Makes the panel's controls, empty and unchecked.
void AddMapControls(plat::ChildControls& controls);
// Room around the pane.
MapMargins MapWindowMargins();
