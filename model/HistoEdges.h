// The bins of positive values in a histogram whose position rises with the
// value (a logarithmic one): for each of the n + 1 bin boundaries, the
// smallest double that lies on or beyond it, found once by bisection over
// the doubles with the histogram's own position function. A value's bin is
// then the number of edges at or below it, found from a table indexed by the
// value's exponent and leading mantissa bits, and at most a few comparisons:
// the same bin the position gives, without computing it. For floats there
// is a second table over every float's sign, exponent and leading
// mantissa bits, fine enough that at most one edge lies within a step: a
// float's slot (its bin, or none for a value that is not counted) is then
// one look-up and one comparison, with no branch and no test of the value.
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
    // `top`, when given, is a float that the histogram counts in the last
    // inside bin (bin n) wherever its position lies: its slot says so.
    HistoEdges(int n, const std::function<double(double)>& position, float top = 0.0f);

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

    // Whether FloatSlot may be used: the edges are far enough apart.
    bool HasFloatSlots() const { return !floatSlot_.empty(); }
    // The slot of any float, without a branch: one that SlotBin maps to -1
    // for a value that is not counted (0, negative or not a number),
    // otherwise to its bin (Bin of the value; bin n for the top). One
    // look-up by the float's bits and one comparison.
    std::size_t FloatSlot(float value) const
    {
        std::uint32_t bits;
        std::memcpy(&bits, &value, sizeof bits);
        const std::size_t slot = floatSlot_[bits >> FloatKeyShift];
        return slot + (value >= slotEdges_[slot] ? 1 : 0);
    }
    // How many slots FloatSlot gives; the bin of a slot, or -1 for a slot
    // whose values are not counted.
    std::size_t FloatSlots() const { return slotEdges_.size(); }
    int SlotBin(std::size_t slot) const { return slotBins_[slot]; }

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
    void BuildFloatSlots(float top);

    std::vector<double> edges_;
    std::uint64_t firstKey_ = 0;
    std::vector<std::uint32_t> first_;   // for each key from firstKey_: the bin of its smallest value
    // Slot 0: values not counted, then bin k in slot k + 1, then the
    // infinity key's two slots (its not-a-numbers, not counted, and
    // infinity), then the top's two (the top, and what lies above it in its
    // key). For each slot: the smallest float that steps on to the next
    // slot (one that no float reaches where none does), and its bin (-1:
    // not counted).
    std::vector<float> slotEdges_;
    std::vector<int> slotBins_;
    std::vector<std::uint16_t> floatSlot_;   // for each float key, sign included: the slot of its smallest value
};
