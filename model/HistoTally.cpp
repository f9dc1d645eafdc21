#include "model/HistoTally.h"

#include "model/CountedOnes.h"

#include <algorithm>
#include <iterator>

HistoTally::HistoTally(Histo& histo) : histo_(histo)
{
    const HistoEdges* edges = histo.edges_.get();
    if (!edges || !edges->HasFloatSlots() || edges->FloatSlots() > std::size(counts_[0]))
        return;
    // The maximum is counted in the last inside bin: its slot must say so.
    if (edges->SlotBin(edges->FloatSlot(histo.maximum_)) != histo.n_)
        return;
    edges_ = edges;
}

void HistoTally::CountRow()
{
    std::uint32_t i = 0;
    for (; i + Sets <= kept_; i += Sets)
        for (std::uint32_t set = 0; set < Sets; ++set)
            ++counts_[set][row_[i + set]];
    for (; i < kept_; ++i)
        ++counts_[0][row_[i]];
    kept_ = 0;
}

void HistoTally::Finish()
{
    if (!edges_)
        return;
    CountRow();
    std::uint32_t times[Histo::TallyBins] = {};
    for (auto& set : counts_)
        for (std::size_t slot = 0; slot < edges_->FloatSlots(); ++slot) {
            const int bin = edges_->SlotBin(slot);
            if (bin >= 0)
                times[bin] += set[slot];
            set[slot] = 0;
        }
    for (std::size_t bin = 0; bin < histo_.bins_.size(); ++bin) {
        if (times[bin] > 0) {
            // Each count only rises, so the peak of the whole run is that of its end.
            histo_.bins_[bin] = CountedOnes(histo_.bins_[bin], times[bin]);
            histo_.peak_ = std::max(histo_.peak_, histo_.bins_[bin]);
        }
    }
}
