// A run of values counted into a histogram: the values above 0 are
// tallied in integers first and added to the histogram's counts when the
// tally finishes (Finish, or when it goes), bit for bit as if each had been
// added on its own (the order of the values changes no count and no peak).
// A logarithmic histogram whose bins a float finds with one look-up is
// tallied without a branch on the value, which a run of noise would
// mispredict half the time; any other histogram takes each value at once.
//
// Threads: the thread that owns the histogram, which is not touched
// otherwise while the tally runs.
#pragma once
#include "model/Histo.h"

#include <cstdint>
#include <cstring>

class HistoTally {
public:
    explicit HistoTally(Histo& histo);
    ~HistoTally() { Finish(); }
    HistoTally(const HistoTally&) = delete;
    HistoTally& operator=(const HistoTally&) = delete;

    // Counts the value when it is above 0. `slot` is any number, best the
    // value's place in the run: neighbouring values, which often share a
    // bin, then go to different sets of counts that do not wait for each
    // other's sums.
    void Count(float value, std::uint32_t slot)
    {
        if (!edges_) {
            if (value > 0.0f)
                histo_.Add(value);
            return;
        }
        // A value that is not counted looks up the maximum's bin and adds 0
        // to the underflow bin.
        const std::uint32_t counted = value > 0.0f ? ~0u : 0u;
        const std::size_t found =
            value == maximum_ ? top_ : edges_->BinOfFloat(FromBits((Bits(value) & counted) | (maximumBits_ & ~counted)));
        counts_[slot % Sets][found & static_cast<std::size_t>(counted)] += counted & 1u;
    }
    // Adds what was tallied to the histogram and starts again.
    void Finish();

private:
    static constexpr std::uint32_t Sets = 4;
    static std::uint32_t Bits(float value)
    {
        std::uint32_t bits;
        std::memcpy(&bits, &value, sizeof bits);
        return bits;
    }
    static float FromBits(std::uint32_t bits)
    {
        float value;
        std::memcpy(&value, &bits, sizeof value);
        return value;
    }

    Histo& histo_;
    const HistoEdges* edges_ = nullptr;   // null: each value goes to the histogram at once
    float maximum_ = 0.0f;
    std::uint32_t maximumBits_ = 0;
    std::size_t top_ = 0;   // the maximum's bin
    std::uint32_t counts_[Sets][Histo::TallyBins] = {};
};
