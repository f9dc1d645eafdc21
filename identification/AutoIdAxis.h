// Where the identification window draws: the histogram's cells in its pane,
// the bands of the colour legend, the ticks and labels of the ICI axis
// under the pane, and where the pane and the legend go in the window so
// that the bearing rows line up with the bearing/time display's axis.
//
// The interval grows from right to left: column 0 (the shortest intervals)
// is at the pane's right edge, the longest at its left, on both axes.
//
// Threads: pure functions, any thread.
#pragma once
#include "identification/AutoIdColours.h"
#include "session/AutoIdGeometry.h"
#include "platform/gdi/Geometry.h"

#include <functional>
#include <string>
#include <vector>

// Cell (row, column) of a pane of this client size: row 0 (0 degrees) at
// the top, column 0 at the right edge.
plat::Rect HistogramCell(int row, int column, int width, int height, int nBearing, int nIci);

// Band k of a legend of this size, k from 0 at the bottom; the top band
// takes what the equal bands leave over.
plat::Rect LegendBand(int k, int width, int height);

struct IciTick {
    int x = 0;
    int length = 3;       // 7 when labelled
    std::string label;    // empty: unlabelled
};
// The ticks under a pane: tick k at pane.left + trunc(k / nIci x width),
// up to the pane's right edge. Given how wide the font draws a label, a
// label that would come too close to the one before it (both centred under
// their ticks) is left out, on both axes; on the linear axis labels also
// stand at least 51 pixels apart.
using LabelWidth = std::function<int(const std::string&)>;
std::vector<IciTick> IciAxisTicks(const AutoIdGeometry& geometry, const plat::Rect& pane,
                                  const LabelWidth& labelWidth = {});

inline constexpr const char* IciAxisTitle = "Inter Click Interval (s)";
// Labelled ticks and the label below the pane's bottom edge.
inline constexpr int LabelledTickLength = 7, PlainTickLength = 3, LabelGap = 8;

// The window's client area and font, and the bearing/time display's plot
// rectangle as the pane follows it.
struct AutoIdLayoutInput {
    int clientWidth = 0, clientHeight = 0;
    int charWidth = 8, charHeight = 16;   // average width and height of the font
    bool maximised = false;
    int plotTop = 0;      // top of the display's plot rectangle, in its client
    int plotHeight = 0;   // the display pane's client height plus this pane's border
};
struct AutoIdPanes {
    plat::Rect pane, legend;
};
AutoIdPanes LayoutAutoIdPanes(const AutoIdLayoutInput& in);
