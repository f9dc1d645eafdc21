// A run of values counted into a histogram: the values above 0 are
// tallied in integers first and added to the histogram's counts when the
// tally finishes (Finish, or when it goes), bit for bit as if each had been
// added on its own (the order of the values changes no count and no peak).
// A logarithmic histogram whose bins a float finds with one look-up is
// tallied without a branch on the value, which a run of noise would
// mispredict half the time, nor a test of it: values not counted go to a
// slot that is never added. Any other histogram takes each value at once.
//
// Threads: the thread that owns the histogram, which is not touched
// otherwise while the tally runs.
#pragma once
#include "model/Histo.h"

#include <cstdint>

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
        // A value that is not counted goes to a slot that is never added.
        ++counts_[slot % Sets][edges_->FloatSlot(value)];
    }
    // Adds what was tallied to the histogram and starts again.
    void Finish();

private:
    static constexpr std::uint32_t Sets = 4;

    Histo& histo_;
    const HistoEdges* edges_ = nullptr;   // null: each value goes to the histogram at once
    // Slot 0 (not counted), one slot a bin, and the infinity key's two slots.
    std::uint32_t counts_[Sets][Histo::TallyBins] = {};
};
