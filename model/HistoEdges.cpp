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

float FloatOfBits(std::uint32_t bits)
{
    float value;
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

HistoEdges::HistoEdges(int n, const std::function<double(double)>& position, float top)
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
    BuildFloatSlots(top);
}

void HistoEdges::BuildFloatSlots(float top)
{
    constexpr float nan = std::numeric_limits<float>::quiet_NaN();
    constexpr float infinity = std::numeric_limits<float>::infinity();
    // Edge k as the nearest float, or the next one up when that lies below it.
    std::vector<float> floatEdges;
    for (const double edge : edges_) {
        float f = static_cast<float>(edge);
        if (static_cast<double>(f) < edge)
            f = std::nextafter(f, infinity);
        floatEdges.push_back(f);
    }
    if (floatEdges.size() + 6 >= std::numeric_limits<std::uint16_t>::max())
        return;
    // Key 0 holds 0 and the smallest positive floats: all of them must lie
    // below the first edge, so that the step past 0 lands in bin 0.
    const std::uint32_t infinityKey = 0x7F800000u >> FloatKeyShift;
    const float keyZeroTop = FloatOfBits((1u << FloatKeyShift) - 1);
    if (!(floatEdges.front() > keyZeroTop))
        return;
    std::vector<std::uint16_t> slots(std::size_t{1} << (32 - FloatKeyShift), 0);
    std::ptrdiff_t previous = 0;   // the bin of key 0's values
    for (std::uint32_t key = 1; key < infinityKey; ++key) {
        const auto bin = std::upper_bound(floatEdges.begin(), floatEdges.end(), FloatOfBits(key << FloatKeyShift)) -
                         floatEdges.begin();
        // Two edges within one step would need a second comparison.
        if (bin - previous > 1)
            return;
        previous = bin;
        slots[key] = static_cast<std::uint16_t>(bin + 1);
    }
    const auto bins = static_cast<int>(edges_.size()) + 1;   // with the two outside ones
    const auto infinitySlot = static_cast<std::uint16_t>(bins + 1);
    slots[infinityKey] = infinitySlot;
    slotEdges_.push_back(FloatOfBits(1));   // the smallest positive float steps past 0
    slotEdges_.insert(slotEdges_.end(), floatEdges.begin(), floatEdges.end());
    slotEdges_.push_back(nan);   // past the last edge nothing steps on
    slotEdges_.push_back(infinity);
    slotEdges_.push_back(nan);
    slotBins_.push_back(-1);
    for (int bin = 0; bin < bins; ++bin)
        slotBins_.push_back(bin);
    slotBins_.push_back(-1);
    slotBins_.push_back(bins - 1);
    // A top beyond the last edge that starts its key (a power of two) gets
    // a slot of its own in bin n; the rest of its key lies beyond it too.
    std::uint32_t topBits;
    std::memcpy(&topBits, &top, sizeof topBits);
    const std::uint32_t topKey = topBits >> FloatKeyShift;
    if (top > 0.0f && topKey < infinityKey && top >= floatEdges.back()) {
        if ((topBits & ((1u << FloatKeyShift) - 1)) != 0)
            return;
        slots[topKey] = static_cast<std::uint16_t>(slotEdges_.size());
        slotEdges_.push_back(std::nextafter(top, infinity));
        slotEdges_.push_back(nan);
        slotBins_.push_back(bins - 2);
        slotBins_.push_back(bins - 1);
    }
    floatSlot_ = std::move(slots);
}
