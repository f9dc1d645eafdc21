#include "model/Histo.h"

#include "model/CountedOnes.h"
#include "platform/core/Seams.h"

#include <cmath>
#include <cstring>

namespace {

std::uint32_t FloatBits(float value)
{
    std::uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

float FromFloatBits(std::uint32_t bits)
{
    float value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

} // namespace

Histo::Histo(float minimum, float maximum, int n, bool logarithmic)
    : bins_(static_cast<std::size_t>(std::max(n, 0)) + 2, 0.0f), n_(std::max(n, 0)), maximum_(maximum),
      minimum_(minimum), logarithmic_(logarithmic)
{
    if (logarithmic_ && minimum_ <= 0.0f) {
        plat::messageBox(0, "Histo Minimum cannot be <= 0 if Log scale is chosen !", "Error", plat::MB_ICONERROR);
        minimum_ = 1.0f;
    }
    binsPerUnit_ = logarithmic_ ? static_cast<float>(n_ / std::log(maximum_ / minimum_))
                                : static_cast<float>(n_) / (maximum_ - minimum_);
    // The edges need positions that rise with the value and are never NaN
    // for a positive value: a finite minimum above 0 and a finite positive
    // number of bins per unit.
    if (logarithmic_ && n_ > 0 && std::isfinite(minimum_) && std::isfinite(binsPerUnit_) && binsPerUnit_ > 0.0f)
        edges_ = std::make_shared<const HistoEdges>(n_, [this](double v) { return Position(v); });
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

void Histo::AddPositives(const float* values, std::size_t count)
{
    if (!edges_ || !edges_->HasFloatBins() || bins_.size() > RunBins) {
        for (std::size_t i = 0; i < count; ++i)
            if (values[i] > 0.0f)
                Add(values[i]);
        return;
    }
    // Counted first in integers, without a branch on the value (it would be
    // mispredicted half the time): a value that is not counted looks up
    // the maximum's bin and adds 0 to the underflow bin. Neighbouring
    // values often share a bin, so they go to four sets of counts in turn,
    // which do not wait for each other's sums.
    const HistoEdges& edges = *edges_;
    const float maximum = maximum_;
    const std::uint32_t maximumBits = FloatBits(maximum);
    const auto top = static_cast<std::size_t>(n_);   // the maximum's bin
    const std::size_t size = bins_.size();
    std::uint32_t counts[4][RunBins];
    for (auto& set : counts)
        std::fill_n(set, size, 0u);
    const auto binOf = [&](float v, std::uint32_t counted) {
        const std::size_t found =
            v == maximum ? top : edges.BinOfFloat(FromFloatBits((FloatBits(v) & counted) | (maximumBits & ~counted)));
        return found & static_cast<std::size_t>(counted);
    };
    for (std::size_t i = 0; i < count; ++i) {
        const float v = values[i];
        const std::uint32_t counted = v > 0.0f ? ~0u : 0u;
        counts[i % 4][binOf(v, counted)] += counted & 1u;
    }
    for (std::size_t bin = 0; bin < size; ++bin) {
        const std::uint32_t times = counts[0][bin] + counts[1][bin] + counts[2][bin] + counts[3][bin];
        if (times > 0) {
            bins_[bin] = CountedOnes(bins_[bin], times);
            peak_ = std::max(peak_, bins_[bin]);
        }
    }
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
