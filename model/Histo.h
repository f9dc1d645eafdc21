// A histogram with linear or logarithmic bins between a minimum and a
// maximum, an underflow bin (0) and an overflow bin (n + 1), and the running
// peak count. The first-level trigger fills its histograms on the detection
// thread and hands copies to the GUI thread, which works only on the copies:
// one thread per object.
//
// A logarithmic bin is found without a logarithm: the value where each bin
// begins is worked out once from the logarithm itself (HistoEdges), so every
// value lands exactly where the logarithm would put it.
#pragma once
#include "model/HistoEdges.h"
#include "platform/core/BoxMessage.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

class Histo {
public:
    // A logarithmic histogram needs a minimum above 0: a minimum of 0 or less
    // becomes 1.0 (ShapeBoxes says so to the user).
    Histo(float minimum, float maximum, int n, bool logarithmic);
    // For a shape the user chose: "Histo Minimum cannot be <= 0 if Log scale
    // is chosen !" / "Error" when the constructor would raise the minimum,
    // else nothing.
    static plat::BoxMessages ShapeBoxes(float minimum, bool logarithmic);

    // Counts one value. NaN is not counted; values beyond the range, infinity
    // included, go to the underflow or overflow bin.
    void Add(double value)
    {
        if (edges_ && value > 0.0 && value != static_cast<double>(maximum_))
            Count(edges_->Bin(value));
        else
            AddByPosition(value);
    }
    // Multiplies every count and the peak (lets old counts decay).
    void Scale(float factor);
    // A new histogram with the same range, counts and peak.
    std::unique_ptr<Histo> Copy() const;

    const float* GetBins() const { return bins_.data(); }   // n + 2 counts
    int GetNBins() const { return n_; }
    float GetLow() const { return minimum_; }
    float GetHigh() const { return maximum_; }
    bool IsLog() const { return logarithmic_; }
    float GetMaxCount() const { return peak_; }

    // Where a value lies in bins (NaN when it is not counted), before the
    // clamp to -1 .. n and the truncation that give its bin.
    double Position(double value) const;

private:
    void AddByPosition(double value);
    friend class HistoTally;
    // The most slots (the bins with the two outside ones, and three more)
    // that a HistoTally counts in integers first.
    static constexpr std::size_t TallyBins = 256;
    void Count(std::size_t bin)
    {
        const float count = ++bins_[bin];
        peak_ = std::max(peak_, count);
    }

    std::vector<float> bins_;
    int n_ = 0;
    float maximum_ = 0.0f;
    float minimum_ = 0.0f;
    bool logarithmic_ = false;
    float binsPerUnit_ = 0.0f;
    float peak_ = 0.0f;
    // The bin edges of the positive values of a logarithmic histogram, shared by its copies.
    std::shared_ptr<const HistoEdges> edges_;
};
