// The bins of positive values in a histogram whose position rises with the
// value (a logarithmic one): for each of the n + 1 bin boundaries, the
// smallest double that lies on or beyond it, found once by bisection over
// the doubles with the histogram's own position function. A value's bin is
// then the number of edges at or below it, found from a table indexed by the
// value's exponent and leading mantissa bits, and at most a few comparisons:
// the same bin the position gives, without computing it.
//
// Immutable once built; shared by a histogram and its copies on any thread.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <vector>

class HistoEdges {
public:
    // position(v) for v > 0: never NaN, never falling as v rises. Bin 0 takes
    // positions up to -1, bin 1 those above -1 and below 1, bin k + 1 those
    // from k up to k + 1, bin n + 1 those from n up.
    HistoEdges(int n, const std::function<double(double)>& position);

    // The bin of a value above 0 (infinity included).
    std::size_t Bin(double value) const
    {
        if (value < edges_.front())
            return 0;
        if (value >= edges_.back())
            return edges_.size();
        std::size_t bin = first_[static_cast<std::size_t>(Key(value) - firstKey_)];
        while (value >= edges_[bin])
            ++bin;
        return bin;
    }

    // Edge k: the smallest value counted in bin k + 1 or above.
    const std::vector<double>& Edges() const { return edges_; }

private:
    // The sign, exponent and leading mantissa bits: rises with a positive value.
    static std::uint64_t Key(double value)
    {
        std::uint64_t bits;
        std::memcpy(&bits, &value, sizeof bits);
        return bits >> KeyShift;
    }
    static constexpr int KeyShift = 52 - 4;   // 16 steps an octave

    std::vector<double> edges_;
    std::uint64_t firstKey_ = 0;
    std::vector<std::uint32_t> first_;   // for each key from firstKey_: the bin of its smallest value
};
