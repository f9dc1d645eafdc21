#include "model/HistoEdges.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

double FromBits(std::uint64_t bits)
{
    double value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

// The smallest positive double (infinity included) for which `reached`
// holds; it holds for infinity, and once it holds it holds for every larger value.
double SmallestReaching(const std::function<bool(double)>& reached)
{
    // Positive doubles are ordered as their bit patterns.
    std::uint64_t low = 1;   // the smallest positive double
    std::uint64_t high = 0x7FF0000000000000ull;   // infinity
    while (low < high) {
        const std::uint64_t middle = low + (high - low) / 2;
        if (reached(FromBits(middle)))
            high = middle;
        else
            low = middle + 1;
    }
    return FromBits(low);
}

} // namespace

HistoEdges::HistoEdges(int n, const std::function<double(double)>& position)
{
    edges_.reserve(static_cast<std::size_t>(n) + 1);
    edges_.push_back(SmallestReaching([&](double v) { return position(v) > -1.0; }));
    for (int k = 1; k <= n; ++k)
        edges_.push_back(SmallestReaching([&](double v) { return position(v) >= k; }));
    // The table spans the keys of the values between the first and the last edge.
    firstKey_ = Key(edges_.front());
    const std::uint64_t lastKey = Key(edges_.back());
    first_.resize(static_cast<std::size_t>(lastKey - firstKey_) + 1);
    for (std::size_t i = 0; i < first_.size(); ++i) {
        const double lowest = std::max(FromBits((firstKey_ + i) << KeyShift), edges_.front());
        first_[i] = static_cast<std::uint32_t>(std::upper_bound(edges_.begin(), edges_.end(), lowest) - edges_.begin());
    }
    BuildFloatBins();
}

void HistoEdges::BuildFloatBins()
{
    for (const double edge : edges_) {
        // The nearest float, or the next one up when that lies below the edge.
        float f = static_cast<float>(edge);
        if (static_cast<double>(f) < edge)
            f = std::nextafter(f, std::numeric_limits<float>::infinity());
        floatEdges_.push_back(f);
    }
    if (floatEdges_.size() >= std::numeric_limits<std::uint16_t>::max())
        return;
    std::vector<std::uint16_t> first;
    const std::uint32_t lastKey = 0x7F800000u >> FloatKeyShift;   // infinity's
    for (std::uint32_t key = 0; key <= lastKey; ++key) {
        float lowest;
        const std::uint32_t bits = key << FloatKeyShift;
        std::memcpy(&lowest, &bits, sizeof lowest);
        const auto bin = std::upper_bound(floatEdges_.begin(), floatEdges_.end(), lowest) - floatEdges_.begin();
        // Two edges within one step would need a second comparison.
        if (!first.empty() && bin - first.back() > 1) {
            floatEdges_.clear();
            return;
        }
        first.push_back(static_cast<std::uint16_t>(bin));
    }
    // Past the last edge nothing compares as reached.
    floatEdges_.push_back(std::numeric_limits<float>::quiet_NaN());
    floatFirst_ = std::move(first);
}
