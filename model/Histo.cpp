#include "model/Histo.h"

#include "platform/core/Seams.h"

#include <cmath>
#include <functional>
#include <map>
#include <mutex>
#include <tuple>

namespace {

// The edges of a logarithmic histogram's shape, worked out once in the
// process and shared from then on: each run's trigger makes the same
// histograms, and finding the edges is most of its set-up. A few shapes
// are kept; others are worked out each time.
std::shared_ptr<const HistoEdges> SharedEdges(float minimum, float maximum, int n,
                                              const std::function<double(double)>& position)
{
    constexpr std::size_t Kept = 16;
    static std::mutex lock;
    static std::map<std::tuple<float, float, int>, std::shared_ptr<const HistoEdges>> kept;
    const std::lock_guard<std::mutex> guard(lock);
    const auto shape = std::make_tuple(minimum, maximum, n);
    if (const auto found = kept.find(shape); found != kept.end())
        return found->second;
    // The maximum is counted in the last inside bin.
    auto edges = std::make_shared<const HistoEdges>(n, position, maximum);
    if (kept.size() < Kept)
        kept.emplace(shape, edges);
    return edges;
}

} // namespace

Histo::Histo(float minimum, float maximum, int n, bool logarithmic)
    : bins_(static_cast<std::size_t>(std::max(n, 0)) + 2, 0.0f), n_(std::max(n, 0)), maximum_(maximum),
      minimum_(minimum), logarithmic_(logarithmic)
{
    if (!ShapeBoxes(minimum_, logarithmic_).empty())
        minimum_ = 1.0f;
    binsPerUnit_ = logarithmic_ ? static_cast<float>(n_ / std::log(maximum_ / minimum_))
                                : static_cast<float>(n_) / (maximum_ - minimum_);
    // The edges need positions that rise with the value and are never NaN
    // for a positive value: a finite minimum above 0 and a finite positive
    // number of bins per unit.
    if (logarithmic_ && n_ > 0 && std::isfinite(minimum_) && std::isfinite(binsPerUnit_) && binsPerUnit_ > 0.0f)
        edges_ = SharedEdges(minimum_, maximum_, n_, [this](double v) { return Position(v); });
}

plat::BoxMessages Histo::ShapeBoxes(float minimum, bool logarithmic)
{
    if (logarithmic && minimum <= 0.0f)
        return {{"Histo Minimum cannot be <= 0 if Log scale is chosen !", "Error", plat::MB_ICONERROR}};
    return {};
}

double Histo::Position(double value) const
{
    if (std::isnan(value))
        return value;
    if (value == static_cast<double>(maximum_))
        return n_ - 1;
    if (!logarithmic_)
        return (value - minimum_) * binsPerUnit_;
    if (value > 0.0)
        return std::log(value / minimum_) * binsPerUnit_;
    return value;
}

void Histo::AddByPosition(double value)
{
    double position = Position(value);
    if (std::isnan(position))
        return;
    // Truncation toward zero: -1 < position < 1 is the first inside bin.
    position = std::clamp(position, -1.0, static_cast<double>(n_));
    Count(static_cast<std::size_t>(static_cast<int>(position) + 1));
}

void Histo::Scale(float factor)
{
    for (float& count : bins_)
        count *= factor;
    peak_ *= factor;
}

std::unique_ptr<Histo> Histo::Copy() const
{
    return std::make_unique<Histo>(*this);
}
