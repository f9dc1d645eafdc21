// The arithmetic of the filter dialog's two plots: where poles and zeros
// fall in the z-plane window, the frame of the response plot, the response
// at one frequency per pixel column, and the ticks and labels of the gain,
// phase and frequency axes.
//
// Every scale is guarded: a plot too small to hold a curve, a log axis
// starting at or above half the sample rate, or a tick spacing below one
// pixel gives no curve or no axis instead of a division by zero or a loop
// that never ends.
//
// Threads: pure functions, any thread.
#pragma once
#include "model/FilterDesign.h"
#include "platform/gdi/Geometry.h"

#include <optional>
#include <string>
#include <vector>

// The z-plane window: centre and radius of the unit circle in pixels.
struct PoleZeroGeometry {
    int cx = 0, cy = 0, radius = 0;
    plat::Point at(const FilterComplex& z) const;
};
PoleZeroGeometry PoleZeroLayout(plat::Size client);

// The response plot's frame inside its window, from the font's character
// height and average width.
plat::Rect ResponseFrame(plat::Size client, int charHeight, int charWidth, bool showPhase);
// Where the response curves may draw: the frame with the lines drawn on its
// right and bottom edges; nothing of a curve shows outside it.
plat::Rect ResponsePlotArea(const plat::Rect& frame);

inline constexpr double kInvalidGain = -999999.9;

struct ResponseCurve {
    std::vector<double> frequencies;   // Hz
    std::vector<double> gains;         // dB; kInvalidGain where the gain is 0
    std::vector<double> phases;        // degrees in [-180, 180)
    double largestGain = kInvalidGain;
    double smallestGain = 1.0;
    double xScale = 0.0;               // pixels per Hz (linear) or per decade (log)
};

struct ResponseAxis {
    double rate = 0.0;                 // sample rate, Hz
    bool logFrequency = false;
    double startFrequency = 0.0;       // Hz, start of the log axis
};

// One point per pixel column of a plot plotWidth wide; nothing when the
// plot is narrower than 2 pixels or the log axis starts at or above half
// the sample rate (or at 0 or below).
std::optional<ResponseCurve> ComputeResponse(int plotWidth, const ResponseAxis& axis, int count,
                                             const FilterComplex* poles, const FilterComplex* zeros);

// Whether a curve can be drawn in the frame at all; when not, only the frame is drawn.
bool ResponsePlottable(const plat::Rect& frame, const ResponseAxis& axis);

struct AxisTick {
    int position = 0;                  // y for gain and phase, x for frequency
    std::string label;
};
struct AxisTicks {
    int step = 0;                      // dB, degrees or Hz (0 on a log axis)
    std::vector<AxisTick> ticks;
    std::vector<int> minor;            // log axis: 2 to 9 times each decade
};

// Each gives nothing when its spacing is below one pixel.
std::optional<AxisTicks> GainTicks(const plat::Rect& frame, double pixelsPerDb);
std::optional<AxisTicks> PhaseTicks(const plat::Rect& frame);
std::optional<AxisTicks> LinearFrequencyTicks(const plat::Rect& frame, double pixelsPerHz);
std::optional<AxisTicks> LogFrequencyTicks(const plat::Rect& frame, double startFrequency, double pixelsPerDecade);

// "%3.2f k" below 1000 Hz, else "%d k".
std::string FrequencyLabel(double hz);
