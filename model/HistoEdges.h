// The bins of positive values in a histogram whose position rises with the
// value (a logarithmic one): for each of the n + 1 bin boundaries, the
// smallest double that lies on or beyond it, found once by bisection over
// the doubles with the histogram's own position function. A value's bin is
// then the number of edges at or below it, found from a table indexed by the
// value's exponent and leading mantissa bits, and at most a few comparisons:
// the same bin the position gives, without computing it. For floats there
// is a second table over every positive float's exponent and leading
// mantissa bits, fine enough that at most one edge lies within a step: a
// float's bin is then one look-up and one comparison, with no branch.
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

    // Whether BinOfFloat may be used: the edges are far enough apart.
    bool HasFloatBins() const { return !floatFirst_.empty(); }
    // The bin of a float above 0 (infinity included): Bin of its value.
    std::size_t BinOfFloat(float value) const
    {
        std::uint32_t bits;
        std::memcpy(&bits, &value, sizeof bits);
        const std::size_t bin = floatFirst_[bits >> FloatKeyShift];
        return bin + (value >= floatEdges_[bin] ? 1 : 0);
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

    static constexpr int FloatKeyShift = 23 - 4;   // 16 steps an octave
    void BuildFloatBins();

    std::vector<double> edges_;
    std::uint64_t firstKey_ = 0;
    std::vector<std::uint32_t> first_;   // for each key from firstKey_: the bin of its smallest value
    // Edge k as the smallest float on or beyond it, then one that no float reaches.
    std::vector<float> floatEdges_;
    std::vector<std::uint16_t> floatFirst_;   // for each positive float key: the bin of its smallest value
};
