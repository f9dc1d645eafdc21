// The arithmetic of the first- and second-level trigger windows, apart from
// the windows: block peaks to dB and gauge colours, where a threshold line
// sits on a histogram graph and which value a dragged line stands for, the
// axis ticks and labels, the histogram curves, the pass rates, and the
// number texts the value fields show and are read back from.
//
// Threads: pure functions, any thread.
#pragma once
#include "platform/gdi/Colour.h"
#include "platform/gdi/Geometry.h"

#include <cstdint>
#include <string>
#include <vector>

class Histo;

// --- levels -------------------------------------------------------------
// 20 log10(peak / 2^(bits-1)) dB; -60 for a peak of 0 or less.
float PeakLevelDb(std::int32_t peak, int bits);
// Red above -6 dB, dark blue above -30 dB, dark green at -30 dB and below.
plat::ColourRef LevelColour(float db);

// --- value texts ----------------------------------------------------------
// printf's format with one number, printed in the C locale.
std::string FormatNumber(const char* format, double value);
std::string FormatNumber(const char* format, int value);
// The leading decimal number of a text (blanks first are skipped), 0 when
// there is none; the C locale's '.' whatever the desktop's locale.
double LeadingNumber(const std::string& text);

struct AxisTick {
    int x = 0;
    std::string label;
    bool operator==(const AxisTick&) const = default;
};

// A text by a graph and the box it fills.
struct AxisLabel {
    std::string text;
    plat::Rect box;
};
// Adds the label to those placed unless it would overprint one of them or
// come closer to it than gap pixels across; true when added.
bool PlaceAxisLabel(std::vector<AxisLabel>& placed, AxisLabel label, int gap);

// --- first-level graph ----------------------------------------------------
// The graph's horizontal scale: the snapshot's range (low at least 1.0) and
// log flag, and whether thresholds are powers in dB ("Use true dB levels"),
// placed on the ends of the trigger's power histograms.
struct FirstLevelScale {
    float low = 1.0f;
    float high = 32768.0f;
    bool log = true;
    bool power = false;
    float powerLow = 0.01f;
    float powerHigh = 10000.0f;
};

// Pixel position of a threshold value on a graph `width` wide.
int FirstLevelThresholdX(double value, const FirstLevelScale& scale, int width);
// The value a line dragged to x stands for: the inverse of the position, at
// most 32767 (a threshold is a 16-bit field).
double FirstLevelValueAtX(int x, const FirstLevelScale& scale, int width);
// Ticks under the graph: powers of two "%d" on the amplitude scale, every
// 10 dB on the power scale.
std::vector<AxisTick> FirstLevelAxis(const FirstLevelScale& scale, int width);
// The histogram's curve over the inside bins: four decades of counts below
// the peak count fill the height; empty bins lie on the bottom edge.
std::vector<plat::Point> FirstLevelCurve(const Histo& histo, float peakCount, int width, int height);

// --- second-level graph -----------------------------------------------------
struct SecondLevelScale {
    float low = 0.01f;
    float high = 100000.0f;
    bool log = true;
};

int SecondLevelLineX(double threshold, const SecondLevelScale& scale, int width);
double SecondLevelValueAtX(int x, const SecondLevelScale& scale, int width);
// Ticks between left and right: decades "%d" of the exponent on the log
// scale, low, middle and high "%g" on the linear one.
std::vector<AxisTick> SecondLevelAxis(const SecondLevelScale& scale, int left, int right);
// The curve of a bins copy (underflow, bins, overflow): point i of 0..bins
// shows stored count i + 1, three decades below the peak fill the height.
std::vector<plat::Point> SecondLevelCurve(const std::vector<float>& stored, float peakCount, int width, int height);

// Clicks per second passing every test, and that as a percentage of the
// first-level rate (0 when the first-level rate is below 1).
struct PassRates {
    std::int32_t rate = 0;
    std::int32_t percent = 0;
    bool operator==(const PassRates&) const = default;
};
PassRates ComputePassRates(std::int32_t passed, std::uint32_t elapsedMs, std::int32_t triggerRate);
