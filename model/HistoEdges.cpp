#include "model/HistoEdges.h"

#include <algorithm>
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
}
