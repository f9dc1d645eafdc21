// The command ids of the plot pane's pop-up menus, and of the display's
// and the main menu's commands the pane takes while it has the focus.
#pragma once
#include <cstdint>

enum BTPlotCommand : std::uint32_t {
    CmMakeStartClick = 85,
    CmDisplayOptions = 101,
    CmReDraw = 102,
    CmToggleIci = 103,
    CmZoomIn = 104,
    CmZoomOut = 105,
    CmRemoveMark = 106,
    CmZoomRightOut = 107,
    CmKeyRepeatFast = 108,
    CmKeyRepeatMedium = 109,
    CmKeyRepeatSlow = 110,
    CmUndoAllClicks = 115,
    CmUndoMarkedArea = 116,
    CmHighlightTracked = 117,
    CmShowBearing = 118,
    CmShowIci = 119,
    CmShowAmplitude = 120,
    CmLabelSelected = 121,
    CmAddClicksToEvent = 128,
    CmAddClickToEvent = 129,
    CmLabelClick = 1500,
    CmPlayWhales = 1501,
    CmPlayWhalesWithEchoes = 1502,
    CmUnlabelWhale = 1503,
    CmUnlabelForwards = 1504,
    CmUnlabelBackwards = 1505,
    CmMakeCoda = 1506,
    CmDestroyCoda = 1507,
    CmTrackClick = 1508,
    // The whale menu's items 1580 + n share ids with the commands below from
    // n = 20 on: its choice goes straight to BTPlot::AssignWhale.
    CmWhale0 = 1580,
    CmCopyPlot = 1600,
    CmShowAllGroups = 1601,
    CmShowGroup0 = 1602,
};

inline constexpr int kWhaleCount = 25;
