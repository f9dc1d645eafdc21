/*
 * Turns a plot's size and the correlation's length into label positions and texts, without drawing
 * anything. The two lag axes start from the same first lag, -n/2 - offset, and differ in how they
 * choose their step.
 */
#include "display/XCorrAxes.h"

#include "display/PrintfText.h"
#include "display/SafeNumbers.h"

#include <array>
#include <cmath>

namespace {

// Pixels a label needs.
constexpr int kLabelWidth = 30;
// The round steps below a millisecond.
constexpr std::array<double, 7> kMsSteps{1.0, 0.5, 0.2, 0.1, 0.05, 0.02, 0.01};

} // namespace

std::vector<AxisMark> XCorrBinMarks(int n, int offset, int width)
{
    const int room = width / kLabelWidth;
    if (room < 1 || n < 2)
        return {};
    int step = 1;
    // For n = 1024 and width 600 there is room for 20 labels: step 32 would give 32, so step 64 is
    // used, with 16 labels reading -512, -448 and so on at offset 0.
    while (n / step > room)
        step *= 2;
    const int count = n / step;
    std::vector<AxisMark> marks;
    for (int i = 0; i < count; ++i) {
        const long long x = static_cast<long long>(i) * (width / count) * n / (n - 1);
        marks.push_back({static_cast<int>(x), PrintfText("%d", -n / 2 - offset + i * step)});
    }
    return marks;
}

std::vector<AxisMark> XCorrMsMarks(int n, int offset, int width, double sampleRate, double pixelsPerBin)
{
    // Half as many labels as on the bin axis, one for each 60 pixels.
    const int slots = (width / kLabelWidth) / 2;
    if (slots < 1 || !(sampleRate > 0.0) || !(pixelsPerBin > 0.0))
        return {};
    const double target = n / sampleRate * 1000.0 / slots;
    const double start = (-n / 2 - offset) / sampleRate * 1000.0;
    double step = kMsSteps.back();
    double first = 0.0;
    if (target <= 1.0) {
        for (double s : kMsSteps)
            if (s <= target) {
                step = s;
                break;
            }
        // fmod keeps the sign of start: -3.27 at step 0.5 becomes -3.0, inside the plot, while a
        // positive start is rounded down and needs one step more.
        first = start - std::fmod(start, step);
        if (first >= 0.0)
            first += step;
    } else {
        step = std::floor(target);
        first = std::floor(start) + 1.0;
    }
    std::vector<AxisMark> marks;
    const double firstBin = offset + n / 2 + first * sampleRate / 1000.0;
    const double binsPerStep = step * sampleRate / 1000.0;
    for (int i = 0;; ++i) {
        const double x = (firstBin + i * binsPerStep) * pixelsPerBin;
        // Negated so that a NaN position ends the loop too.
        if (!(x < width))
            break;
        marks.push_back({SaturateInt(x), PrintfText("%3.1f", first + i * step)});
    }
    return marks;
}

std::vector<ScaleMark> XCorrScaleMarks(float fullScale, int labels, int height)
{
    std::vector<ScaleMark> marks;
    if (labels < 2)
        return marks;
    // Rounded down, so the last label can stand a few pixels above the bottom.
    const int spacing = height / (labels - 1);
    for (int i = 0; i < labels; ++i)
        marks.push_back({i * spacing, PrintfText("%3.1f", fullScale * (1.0 - 2.0 * i / (labels - 1)))});
    return marks;
}
