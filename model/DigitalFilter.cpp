// Realising a designed filter as a cascade of first- and second-order
// sections. Each real pole gets a first-order section; each pole above the
// real axis is paired with the remaining pole nearest its conjugate and takes
// both of their zeros. Pairing by proximity rather than by index keeps the
// cascade equal to the design for odd-order band passes too, whose real
// prototype pole maps to a conjugate pair with one zero at +1 and one at -1
// (or to two real poles, one of which may carry a rounding residue below 0).
#include "model/DigitalFilter.h"

#include "model/DigitalFilterPairs.h"
#include "model/SettingsBlocks.h"

#include <cmath>
#include <limits>

namespace {

// Imaginary parts at or below this size are rounding residues of real poles.
constexpr double kRealPoleLimit = 1e-14;

bool finite(FilterComplex v)
{
    return std::isfinite(v.real()) && std::isfinite(v.imag());
}

// The remaining pole below the real axis nearest to the conjugate of pole i,
// or -1 when none is left.
int conjugatePartner(const std::vector<FilterComplex>& poles, const std::vector<bool>& used, int count, int i)
{
    const FilterComplex target = std::conj(poles[static_cast<std::size_t>(i)]);
    int best = -1;
    double bestDistance = std::numeric_limits<double>::infinity();
    for (int j = 0; j < count; ++j) {
        if (j == i || used[static_cast<std::size_t>(j)] || poles[static_cast<std::size_t>(j)].imag() >= -kRealPoleLimit)
            continue;
        const double distance = std::abs(poles[static_cast<std::size_t>(j)] - target);
        if (distance < bestDistance) {
            bestDistance = distance;
            best = j;
        }
    }
    return best;
}

} // namespace

DigitalFilter::DigitalFilter(const DigitalFilterParams& params, int frameWidth, unsigned rate)
    : frameWidth_(frameWidth > 0 ? frameWidth : 0), work_(static_cast<std::size_t>(frameWidth_), 0.0)
{
    build(params, rate);
}

void DigitalFilter::build(const DigitalFilterParams& params, unsigned rate)
{
    const int order = params.order;
    if (order > kMaxOrder)
        return;
    const std::size_t capacity = 2 * static_cast<std::size_t>(order > 0 ? order : 0);
    std::vector<FilterComplex> poles(capacity), zeros(capacity);
    const int count = DesignFilterPoles(params, rate, poles.data(), zeros.data());
    const double gain = FilterNormGain(params, rate, count, poles.data(), zeros.data());
    if (!std::isfinite(gain) || gain == 0.0)
        return;
    // Cut-offs beyond half the sample rate (or a band as wide as half of it)
    // give poles that are not numbers or lie on or outside the unit circle;
    // such a filter would only fill the samples with garbage.
    for (int i = 0; i < count; ++i) {
        const FilterComplex pole = poles[static_cast<std::size_t>(i)];
        if (!finite(pole) || !finite(zeros[static_cast<std::size_t>(i)]) || std::abs(pole) >= 1.0)
            return;
    }

    std::vector<FilterPair> sections;
    std::vector<bool> used(static_cast<std::size_t>(count), false);
    for (int i = 0; i < count; ++i) {
        const auto ui = static_cast<std::size_t>(i);
        if (used[ui])
            continue;
        const FilterComplex pole = poles[ui];
        if (std::fabs(pole.imag()) <= kRealPoleLimit) {
            used[ui] = true;
            sections.emplace_back(frameWidth_, pole, zeros[ui]);
        } else if (pole.imag() > kRealPoleLimit) {
            used[ui] = true;
            const int partner = conjugatePartner(poles, used, count, i);
            FilterComplex otherZero = zeros[ui];
            if (partner >= 0) {
                used[static_cast<std::size_t>(partner)] = true;
                otherZero = zeros[static_cast<std::size_t>(partner)];
            }
            sections.emplace_back(frameWidth_, pole, zeros[ui], otherZero);
        }
    }
    // A pole below the axis whose partner is missing still stands for a
    // conjugate pair (not produced by the designs, but never dropped).
    for (int i = 0; i < count; ++i) {
        const auto ui = static_cast<std::size_t>(i);
        if (!used[ui])
            sections.emplace_back(frameWidth_, std::conj(poles[ui]), zeros[ui], zeros[ui]);
    }
    for (const FilterPair& section : sections) {
        if (!section.Finite())
            return;
    }
    sections_ = std::move(sections);
    gain_ = gain;
}

void DigitalFilter::Run(double* frame)
{
    for (FilterPair& section : sections_)
        section.Process(frame);
    for (int c = 0; c < frameWidth_; ++c)
        frame[c] /= gain_;
}

template <int Width>
void DigitalFilter::filterShortsFixed(std::int16_t* frames, std::size_t frameCount)
{
    FilterPair* const begin = sections_.data();
    FilterPair* const end = begin + sections_.size();
    const double gain = gain_;
    for (std::size_t f = 0; f < frameCount; ++f) {
        std::int16_t* samples = frames + f * Width;
        double v[Width];
        for (int c = 0; c < Width; ++c)
            v[c] = samples[c];
        for (FilterPair* section = begin; section != end; ++section)
            section->ProcessFixed<Width>(v);
        for (int c = 0; c < Width; ++c)
            samples[c] = SaturateSample(v[c] / gain);
    }
}

void DigitalFilter::FilterShorts(std::int16_t* frames, std::size_t frameCount, DigitalFilter* next)
{
    if (frameWidth_ == 2 && (!next || next->frameWidth_ == 2)) {
        FilterShortPairs(*this, next, frames, frameCount);
        return;
    }
    if (next) {
        FilterShorts(frames, frameCount);
        next->FilterShorts(frames, frameCount);
        return;
    }
    switch (frameWidth_) {
    case 1:
        filterShortsFixed<1>(frames, frameCount);
        return;
    default:
        for (std::size_t f = 0; f < frameCount; ++f) {
            std::int16_t* samples = frames + f * static_cast<std::size_t>(frameWidth_);
            for (int c = 0; c < frameWidth_; ++c)
                work_[static_cast<std::size_t>(c)] = samples[c];
            Run(work_.data());
            for (int c = 0; c < frameWidth_; ++c)
                samples[c] = SaturateSample(work_[static_cast<std::size_t>(c)]);
        }
    }
}

void DigitalFilter::FilterShorts(std::int16_t* frame)
{
    FilterShorts(frame, 1);
}

void DigitalFilter::FilterFloats(float* frame)
{
    for (int c = 0; c < frameWidth_; ++c)
        work_[static_cast<std::size_t>(c)] = frame[c];
    Run(work_.data());
    for (int c = 0; c < frameWidth_; ++c)
        frame[c] = static_cast<float>(work_[static_cast<std::size_t>(c)]);
}
