#include "identification/AutoIdAxis.h"

#include "model/PageValidation.h"

#include <algorithm>
#include <cmath>

namespace {

// Labels of the linear axis stand at least this far apart.
constexpr int LinearLabelSpacing = 51;
// Neighbouring labels keep at least this many pixels between them.
constexpr int LabelGapAcross = 6;
// The pane stops this far short of the window's right edge (not maximised).
constexpr int RightGap = 20;

int Trunc(double v) { return TruncInRange(v, -1'000'000'000, 1'000'000'000); }

// 2, 1, 1/2, 1/4 ...: whole seconds as they are, shorter ones as fractions.
std::string OctaveLabel(double value)
{
    if (value >= 1.0)
        return CFormat("%d", Trunc(value));
    return CFormat("1/%d", Trunc(1.0 / value));
}

} // namespace

plat::Rect HistogramCell(int row, int column, int width, int height, int nBearing, int nIci)
{
    const double w = static_cast<double>(width) / nIci;
    const double h = static_cast<double>(height) / nBearing;
    const int top = Trunc(row * h);
    const int right = Trunc(width - column * w);
    return {Trunc(right - w), top, right, Trunc(top + h)};
}

plat::Rect LegendBand(int k, int width, int height)
{
    const int band = height / AutoIdColourCount;
    const int bottom = height - k * band;
    const int top = k == AutoIdColourCount - 1 ? 0 : bottom - band;
    return {0, top, width, bottom};
}

std::vector<IciTick> IciAxisTicks(const AutoIdGeometry& g, const plat::Rect& pane, const LabelWidth& labelWidth)
{
    std::vector<IciTick> ticks;
    const int perOctave = TruncInRange(g.binsPerOctave, 1, MaxIciColumns);
    double octaveValue = g.maxIci;
    int lastLabel = 0;
    int lastWidth = 0;
    // Tick nIci stands on the right edge; a pane of no width has them all at one place.
    for (int k = 0; k <= g.nIci; ++k) {
        IciTick tick;
        tick.x = pane.left + Trunc(static_cast<double>(k) / g.nIci * pane.width());
        if (tick.x > pane.right)
            break;
        std::string label;
        if (g.logIci && k % perOctave == 0) {
            label = OctaveLabel(octaveValue);
            octaveValue /= 2.0;
        } else if (!g.logIci && k % 2 == 0) {
            label = CFormat("%g", (1.0 - static_cast<double>(k) / g.nIci) * g.maxIci);
        }
        // A label that would meet the one before it is left out.
        if (!label.empty()) {
            const int width = labelWidth ? labelWidth(label) : 0;
            const int apart = std::max(g.logIci ? 0 : LinearLabelSpacing, (lastWidth + width) / 2 + LabelGapAcross);
            if (ticks.empty() || tick.x >= lastLabel + apart) {
                lastLabel = tick.x;
                lastWidth = width;
                tick.label = std::move(label);
            }
        }
        tick.length = tick.label.empty() ? PlainTickLength : LabelledTickLength;
        ticks.push_back(std::move(tick));
    }
    return ticks;
}

AutoIdPanes LayoutAutoIdPanes(const AutoIdLayoutInput& in)
{
    AutoIdPanes out;
    const int left = 5 * in.charWidth;
    if (in.maximised)
        out.pane = {left, in.plotTop, in.clientWidth - 4 * in.charWidth, in.clientHeight - 2 * in.charHeight};
    else
        out.pane = {left, in.plotTop, in.clientWidth - RightGap, in.plotTop + in.plotHeight};
    const int legendLeft = out.pane.right + in.charWidth / 2;
    out.legend = {legendLeft, out.pane.top, legendLeft + 2 * in.charWidth, out.pane.bottom};
    return out;
}
