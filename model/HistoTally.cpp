#include "model/HistoTally.h"

#include "model/CountedOnes.h"

#include <algorithm>

HistoTally::HistoTally(Histo& histo) : histo_(histo)
{
    if (!histo.edges_ || !histo.edges_->HasFloatBins() || histo.bins_.size() > Histo::TallyBins)
        return;
    edges_ = histo.edges_.get();
    maximum_ = histo.maximum_;
    maximumBits_ = Bits(maximum_);
    top_ = static_cast<std::size_t>(histo.n_);
}

void HistoTally::Finish()
{
    if (!edges_)
        return;
    for (std::size_t bin = 0; bin < histo_.bins_.size(); ++bin) {
        std::uint32_t times = 0;
        for (auto& set : counts_) {
            times += set[bin];
            set[bin] = 0;
        }
        if (times > 0) {
            // Each count only rises, so the peak of the whole run is that of its end.
            histo_.bins_[bin] = CountedOnes(histo_.bins_[bin], times);
            histo_.peak_ = std::max(histo_.peak_, histo_.bins_[bin]);
        }
    }
}
