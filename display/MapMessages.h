// The messages of the map window ("Tracked Clicks", PlotWindow) and of its
// drawing pane. The window posts the first two to itself and the fit to its
// pane; the others come from the rest of the program:
// - MapMsgNewFix: the GPS handler of the main window, wParam the GPSTHING
//   just stored (it stays in the fix list; the map never frees it);
// - MapMsgRedraw: the manual tracking of the bearing/time plot;
// - MapMsgGpsChanged: the display update after a section is loaded;
// - MapMsgShowTime: the bearing/time display, wParam whole seconds since the
//   first section's start.
//
// Threads: posted to GUI-thread windows.
#pragma once
#include <cstdint>

enum MapMessage : std::uint32_t {
    MapMsgCreateGraph = 1035,
    MapMsgLayout = 1036,
    MapMsgFitGraph = 1037,
    MapMsgNewFix = 1038,
    MapMsgRedraw = 1039,
    MapMsgGpsChanged = 1041,
    MapMsgShowTime = 1042,
};
