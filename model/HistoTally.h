// A run of values counted into a histogram: the values above 0 are
// tallied in integers first and added to the histogram's counts when the
// tally finishes (Finish, or when it goes), bit for bit as if each had been
// added on its own (the order of the values changes no count and no peak).
// A logarithmic histogram whose bins a float finds with one look-up is
// tallied without a branch on the value, which a run of noise would
// mispredict half the time, nor a test of it: values not counted go to a
// slot that is never added. The slots are kept in a row and counted a
// row at a time: a count taken where its value is found would wait on
// the value's division, and the processor, reading the next count before
// it knew where the last went, would start over whenever two values of
// one bin came close (most of them, in noise). Any other histogram takes
// each value at once.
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

    // Counts the value when it is above 0.
    void Count(float value)
    {
        if (!edges_) {
            if (value > 0.0f)
                histo_.Add(value);
            return;
        }
        // A value that is not counted goes to a slot that is never added.
        row_[kept_++] = static_cast<std::uint8_t>(edges_->FloatSlot(value));
        if (kept_ == RowLength)
            CountRow();
    }
    // Adds what was tallied to the histogram and starts again.
    void Finish();

private:
    static constexpr std::uint32_t Sets = 4;
    static constexpr std::uint32_t RowLength = 1024;
    static_assert(Histo::TallyBins <= 256, "a slot is kept in a byte");

    // Counts the slots kept so far; neighbouring slots, which often share a
    // bin, go to different sets of counts that do not wait for each
    // other's sums.
    void CountRow();

    Histo& histo_;
    const HistoEdges* edges_ = nullptr;   // null: each value goes to the histogram at once
    // Slot 0 (not counted), one slot a bin, and the infinity key's two slots.
    std::uint32_t counts_[Sets][Histo::TallyBins] = {};
    std::uint8_t row_[RowLength];
    std::uint32_t kept_ = 0;
};
