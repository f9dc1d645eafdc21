// The lag axes of the correlation plot: bins along its top edge and
// milliseconds along its bottom edge, as marks with their texts at x
// pixels from the plot's left edge. An axis without room for a label is
// left out.
//
// Threads: any.
#pragma once
#include <string>
#include <vector>

struct AxisMark {
    int x = 0;
    std::string text;
    bool operator==(const AxisMark&) const = default;
};

// n bins, segment offset O, plot width W: one label every s bins (the
// smallest power of two with n / s labels at least 30 pixels apart), the
// first at lag -n/2 - O.
std::vector<AxisMark> XCorrBinMarks(int n, int offset, int width);

// The same lags in milliseconds at a round step (1, 0.5, 0.2 ... 0.01 ms, or
// whole milliseconds for long spans), at pixelsPerBin.
std::vector<AxisMark> XCorrMsMarks(int n, int offset, int width, double sampleRate, double pixelsPerBin);

// The vertical scale: labels from +full scale down to -full scale at
// whole-pixel spacing over a plot of that height (y from its top).
struct ScaleMark {
    int y = 0;
    std::string text;
};
std::vector<ScaleMark> XCorrScaleMarks(float fullScale, int labels, int height);
