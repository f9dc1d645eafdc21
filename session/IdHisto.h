// The evidence store of the on-line identification: a histogram over
// bearing (rows) and inter-click interval (columns) whose cells fade with a
// half-life. Every pair of clicks that could belong to one train adds
// weight to one cell; a pair seeds a train only when its cell stands out
// from the cells around it, first against neighbouring bearings at the same
// intervals, then against neighbouring intervals at the same bearings.
//
// The settings are copied when the histogram is made and hold for its life
// (see AutoIdGeometry for the guarded shape). Rows fade only when decayed:
// each row keeps the tick of its last decay, and its cells are exact for
// that tick.
//
// Threads: GUI thread only.
#pragma once
#include "model/SettingsBlocks.h"
#include "session/AutoIdGeometry.h"

#include <cstdint>
#include <vector>

class IdHisto {
public:
    explicit IdHisto(const AutoIdParams& params);

    const AutoIdGeometry& Geometry() const { return geometry_; }
    const AutoIdParams& Params() const { return params_; }
    int NBearing() const { return geometry_.nBearing; }
    int NIci() const { return geometry_.nIci; }
    int BearingBin(double degrees) const { return geometry_.BearingBin(degrees); }
    int IciBin(double seconds) const { return geometry_.IciBin(seconds); }

    // The cell, both indices held to the histogram.
    float Cell(int row, int column) const;
    // Fades one row by the time since its last decay (nothing within 10 ms).
    void Decay(int row);
    void DecayAll();

    struct WindowSum {
        float sum = 0.0f;
        std::int32_t cells = 0;
    };
    // The cells of the rectangle that lie inside the histogram; rows do not
    // wrap at 0 or 180 degrees. Bounds may lie anywhere (64-bit).
    WindowSum SumWindow(std::int64_t firstColumn, std::int64_t lastColumn, std::int64_t firstRow,
                        std::int64_t lastRow) const;
    // Adds the weight to the pair's cell, then tests that cell for a peak.
    bool PeakTest(double bearing, double ici, float weight);

private:
    float& At(int row, int column) { return cells_[static_cast<std::size_t>(row) * geometry_.nIci + column]; }

    AutoIdParams params_;
    AutoIdGeometry geometry_;
    std::vector<float> cells_;             // row-major by bearing row
    std::vector<std::uint32_t> stamps_;    // tick of each row's last decay
};
