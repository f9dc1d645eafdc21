/*
 * Keeps a grid of weights by bearing (rows) and ici (columns) that fade with time, and tells
 * whether a newly added pair stands out from its surroundings. PeakTest adds the weight and
 * compares sums from SumWindow around the cell, first across bearings and then across ici. It does
 * not fade anything itself: Decay and DecayAll do that, and each row has its own time stamp, so
 * rows can be brought up to date separately.
 */
#include "session/IdHisto.h"

#include "platform/core/Clock.h"

#include <algorithm>
#include <cmath>

namespace {

// A pair's cell must hold at least this much before it is tested for a peak.
constexpr float PeakFloor = 1.6f;
// A row decayed again within this many milliseconds is left as it is.
constexpr std::uint32_t DecayQuietMs = 10;

struct Span {
    int first = 0, last = -1;   // empty when last < first
};

// Clips an inclusive range to the indices 0 to count - 1: -2 to 3 of 10 becomes 0 to 3, and a
// range wholly outside becomes empty.
Span Inside(std::int64_t first, std::int64_t last, int count)
{
    if (last < first || last < 0 || first >= count)
        return {};
    return {static_cast<int>(std::max<std::int64_t>(first, 0)), static_cast<int>(std::min<std::int64_t>(last, count - 1))};
}

// How far the cell stands above its background ring, in the ring's own
// counting noise: not a number when the ring has no cells.
double LevelAbove(const IdHisto::WindowSum& peak, const IdHisto::WindowSum& around)
{
    // The outer window contains the peak window, so subtracting leaves the ring alone.
    const double ring = static_cast<double>(around.sum) - peak.sum;
    const double ringCells = around.cells - peak.cells;
    // The difference of the two means is divided by the root of the ring's sum per ring cell. A
    // peak of 9 in 9 cells within 25 in 45 cells leaves a ring of 16 in 36: (1 - 0.444) / (4 / 36)
    // = 5. The floor of 0.01 keeps the divisor above zero when the ring is empty of weight.
    return (peak.sum / static_cast<double>(peak.cells) - ring / ringCells) / (std::sqrt(std::max(ring, 0.01)) / ringCells);
}

} // namespace

// The sizes of the cells and stamps come from the geometry, so it has to be declared before them
// in the class. Cells lie row by row.
IdHisto::IdHisto(const AutoIdParams& params)
    : params_(params), geometry_(MakeAutoIdGeometry(params)),
      cells_(static_cast<std::size_t>(geometry_.nBearing) * geometry_.nIci, 0.0f),
      stamps_(static_cast<std::size_t>(geometry_.nBearing), plat::tickCount())
{
}

// An index outside the grid reads the nearest edge cell.
float IdHisto::Cell(int row, int column) const
{
    row = std::clamp(row, 0, geometry_.nBearing - 1);
    column = std::clamp(column, 0, geometry_.nIci - 1);
    return cells_[static_cast<std::size_t>(row) * geometry_.nIci + column];
}

void IdHisto::Decay(int row)
{
    row = std::clamp(row, 0, geometry_.nBearing - 1);
    const std::uint32_t now = plat::tickCount();
    std::uint32_t& stamp = stamps_[static_cast<std::size_t>(row)];
    // Unsigned subtraction stays right when the tick count wraps: from 0xFFFFFFF0 to 0x10 is 32.
    const std::uint32_t elapsed = now - stamp;
    // The stamp is not moved here, so short waits add up and no decay is lost.
    if (elapsed <= DecayQuietMs)
        return;
    stamp = now;
    // The half-life is in seconds: with 2 and 1,000 ms elapsed, each cell keeps 2 to the power
    // -0.5, about 0.71.
    const auto factor = static_cast<float>(std::exp2(-(elapsed * 0.001) / geometry_.halfLife));
    float* first = &At(row, 0);
    std::transform(first, first + geometry_.nIci, first, [factor](float v) { return v * factor; });
}

void IdHisto::DecayAll()
{
    for (int row = 0; row < geometry_.nBearing; ++row)
        Decay(row);
}

// Bounds are inclusive and may lie outside the grid. Only cells inside are summed and counted, so
// means near an edge are not thinned by cells that do not exist.
IdHisto::WindowSum IdHisto::SumWindow(std::int64_t firstColumn, std::int64_t lastColumn, std::int64_t firstRow,
                                      std::int64_t lastRow) const
{
    const Span columns = Inside(firstColumn, lastColumn, geometry_.nIci);
    const Span rows = Inside(firstRow, lastRow, geometry_.nBearing);
    if (columns.last < columns.first || rows.last < rows.first)
        return {};
    double sum = 0.0;
    for (int row = rows.first; row <= rows.last; ++row) {
        const float* cell = &cells_[static_cast<std::size_t>(row) * geometry_.nIci];
        for (int column = columns.first; column <= columns.last; ++column)
            sum += cell[column];
    }
    const int width = columns.last - columns.first + 1;
    const int height = rows.last - rows.first + 1;
    return {static_cast<float>(sum), width * height};
}

bool IdHisto::PeakTest(double bearing, double ici, float weight)
{
    const int b = BearingBin(bearing);
    const int i = IciBin(ici);
    float& cell = At(b, i);
    // The weight stays in the grid whatever the test says, so later pairs build on it.
    cell += weight;
    if (cell < PeakFloor)
        return false;
    // These are half-widths: a value of 1 spans three bins.
    const std::int64_t pb = params_.peakBearingBins, pt = params_.peakTimeBins;
    const std::int64_t bb = params_.backgroundBearingBins, bt = params_.backgroundTimeBins;
    const WindowSum peak = SumWindow(i - pt, i + pt, b - pb, b + pb);
    // The ring holds other bearings at the same ici. When the background is as wide as the peak it
    // has no cells, and the test fails.
    const double overBearing = LevelAbove(peak, SumWindow(i - pt, i + pt, b - bb, b + bb));
    // Not a number (a ring without cells) fails as well.
    if (!(overBearing >= params_.overBearing))
        return false;
    // Now the ring holds other ici values at the same bearings; the pair must pass both tests.
    const double overTime = LevelAbove(peak, SumWindow(i - bt, i + bt, b - pb, b + pb));
    return overTime >= params_.overTime;
}
