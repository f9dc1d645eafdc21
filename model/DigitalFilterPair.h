// FilterPair: one first- or second-order section of a DigitalFilter cascade,
// filtering frames of interleaved channels in place and keeping each
// channel's input and output history from frame to frame:
//   H(z) = (1 + b1 z^-1 + b2 z^-2) / (1 - a1 z^-1 - a2 z^-2).
// Owned and run by one DigitalFilter on one thread (the detection thread);
// no locks.
#pragma once

#include "model/FilterDesign.h"

#include <vector>

class FilterPair {
public:
    // First-order section: the real pole and the zero (real parts used).
    FilterPair(int channels, FilterComplex pole, FilterComplex zero);
    // Second-order section: the pole with its conjugate, over the two zeros.
    FilterPair(int channels, FilterComplex pole, FilterComplex zero1, FilterComplex zero2);

    // Filters one frame of `channels` values in place.
    void Process(double* frame)
    {
        if (order_ == 2) {
            for (int c = 0; c < channels_; ++c)
                frame[c] = step2(&history_[4 * c], frame[c]);
        } else {
            for (int c = 0; c < channels_; ++c)
                frame[c] = step1(&history_[4 * c], frame[c]);
        }
    }

    // The same for a frame width known at compile time (the cascade's fast path).
    template <int Width>
    void ProcessFixed(double* frame)
    {
        double* h = history_.data();
        if (order_ == 2) {
            for (int c = 0; c < Width; ++c)
                frame[c] = step2(h + 4 * c, frame[c]);
        } else {
            for (int c = 0; c < Width; ++c)
                frame[c] = step1(h + 4 * c, frame[c]);
        }
    }

    int Order() const { return order_; }
    int Channels() const { return channels_; }
    double A1() const { return a1_; }
    double A2() const { return a2_; }
    double B1() const { return b1_; }
    double B2() const { return b2_; }
    bool Finite() const;
    // The history, 4 values a channel: x1, x2 (older inputs), y1, y2 (older
    // outputs); a first-order section uses only x1 and y1.
    const double* History() const { return history_.data(); }
    double* History() { return history_.data(); }

private:
    // History of one channel: x1, x2 (older inputs), y1, y2 (older outputs).
    double step2(double* h, double x0) const
    {
        const double y0 = a1_ * h[2] + a2_ * h[3] + x0 + b1_ * h[0] + b2_ * h[1];
        h[1] = h[0];
        h[0] = x0;
        h[3] = h[2];
        h[2] = y0;
        return y0;
    }
    double step1(double* h, double x0) const
    {
        const double y0 = a1_ * h[2] + x0 + b1_ * h[0];
        h[0] = x0;
        h[2] = y0;
        return y0;
    }

    int channels_;
    int order_;
    double a1_ = 0.0, a2_ = 0.0, b1_ = 0.0, b2_ = 0.0;
    std::vector<double> history_;
};
