#include "model/DigitalFilterPairs.h"

#include "model/DigitalFilter.h"

#include <algorithm>
#include <optional>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#include <vector>

namespace {

// Two channels side by side; the arithmetic is lane by lane.
using Pair = double __attribute__((vector_size(16)));

// One section's coefficients in both lanes and its two-channel history.
struct PairSection {
    Pair a1, a2, b1, b2;
    Pair x1, x2, y1, y2;
};

// A run of frames is filtered through a small buffer of pairs that stays in
// the first-level cache between the two filters.
constexpr std::size_t ChunkFrames = 256;

// SaturateSample on both lanes, as doubles.
Pair Saturate(Pair v)
{
#if defined(__SSE2__)
    __m128d x = reinterpret_cast<__m128d>(v);
    x = _mm_and_pd(x, _mm_cmpeq_pd(x, x));   // not a number becomes 0
    x = _mm_min_pd(_mm_max_pd(x, _mm_set1_pd(-32768.0)), _mm_set1_pd(32767.0));
    return reinterpret_cast<Pair>(_mm_cvtepi32_pd(_mm_cvttpd_epi32(x)));   // truncated toward zero
#else
    return Pair{static_cast<double>(SaturateSample(v[0])), static_cast<double>(SaturateSample(v[1]))};
#endif
}

// The cascade of N sections over the chunk, the history in locals the
// compiler keeps in registers.
template <int N>
void RunFixed(PairSection* sections, Pair gain, Pair* chunk, std::size_t count)
{
    Pair a1[N], a2[N], b1[N], b2[N], x1[N], x2[N], y1[N], y2[N];
    for (int k = 0; k < N; ++k) {
        a1[k] = sections[k].a1;
        a2[k] = sections[k].a2;
        b1[k] = sections[k].b1;
        b2[k] = sections[k].b2;
        x1[k] = sections[k].x1;
        x2[k] = sections[k].x2;
        y1[k] = sections[k].y1;
        y2[k] = sections[k].y2;
    }
    for (std::size_t f = 0; f < count; ++f) {
        Pair v = chunk[f];
        for (int k = 0; k < N; ++k) {
            const Pair y = a1[k] * y1[k] + a2[k] * y2[k] + v + b1[k] * x1[k] + b2[k] * x2[k];
            x2[k] = x1[k];
            x1[k] = v;
            y2[k] = y1[k];
            y1[k] = y;
            v = y;
        }
        chunk[f] = Saturate(v / gain);
    }
    for (int k = 0; k < N; ++k) {
        sections[k].x1 = x1[k];
        sections[k].x2 = x2[k];
        sections[k].y1 = y1[k];
        sections[k].y2 = y2[k];
    }
}

// Any number of sections, the history in memory.
void RunAny(PairSection* sections, int n, Pair gain, Pair* chunk, std::size_t count)
{
    for (std::size_t f = 0; f < count; ++f) {
        Pair v = chunk[f];
        for (PairSection* s = sections; s != sections + n; ++s) {
            const Pair y = s->a1 * s->y1 + s->a2 * s->y2 + v + s->b1 * s->x1 + s->b2 * s->x2;
            s->x2 = s->x1;
            s->x1 = v;
            s->y2 = s->y1;
            s->y1 = y;
            v = y;
        }
        chunk[f] = Saturate(v / gain);
    }
}

// One filter's part of the pass: its sections and histories copied in from
// the FilterPair cascade before the frames and back after them.
class PairCascade {
public:
    explicit PairCascade(DigitalFilter& filter) : filter_(filter), gain_(Pair{filter.Gain(), filter.Gain()})
    {
        sections_.resize(static_cast<std::size_t>(filter.SectionCount()));
        for (int k = 0; k < filter.SectionCount(); ++k) {
            const FilterPair& p = filter.Section(k);
            const double* h = p.History();
            // History of channel c at 4c: x1, x2, y1, y2.
            sections_[static_cast<std::size_t>(k)] = {Pair{p.A1(), p.A1()}, Pair{p.A2(), p.A2()},
                                                      Pair{p.B1(), p.B1()}, Pair{p.B2(), p.B2()},
                                                      Pair{h[0], h[4]},     Pair{h[1], h[5]},
                                                      Pair{h[2], h[6]},     Pair{h[3], h[7]}};
        }
    }
    ~PairCascade()
    {
        for (int k = 0; k < filter_.SectionCount(); ++k) {
            const PairSection& s = sections_[static_cast<std::size_t>(k)];
            double* h = filter_.Section(k).History();
            const Pair values[4] = {s.x1, s.x2, s.y1, s.y2};
            for (int i = 0; i < 4; ++i) {
                h[i] = values[i][0];
                h[4 + i] = values[i][1];
            }
        }
    }
    PairCascade(const PairCascade&) = delete;
    PairCascade& operator=(const PairCascade&) = delete;

    void Run(Pair* chunk, std::size_t count)
    {
        PairSection* s = sections_.data();
        switch (sections_.size()) {
        case 0:
            for (std::size_t f = 0; f < count; ++f)
                chunk[f] = Saturate(chunk[f] / gain_);
            return;
        case 1: RunFixed<1>(s, gain_, chunk, count); return;
        case 2: RunFixed<2>(s, gain_, chunk, count); return;
        case 3: RunFixed<3>(s, gain_, chunk, count); return;
        case 4: RunFixed<4>(s, gain_, chunk, count); return;
        case 5: RunFixed<5>(s, gain_, chunk, count); return;
        case 6: RunFixed<6>(s, gain_, chunk, count); return;
        default: RunAny(s, static_cast<int>(sections_.size()), gain_, chunk, count); return;
        }
    }

private:
    DigitalFilter& filter_;
    Pair gain_;
    std::vector<PairSection> sections_;
};

} // namespace

void FilterShortPairs(DigitalFilter& first, DigitalFilter* second, std::int16_t* frames, std::size_t frameCount)
{
    PairCascade one(first);
    std::optional<PairCascade> two;
    if (second)
        two.emplace(*second);
    Pair chunk[ChunkFrames];
    for (std::size_t done = 0; done < frameCount;) {
        const std::size_t count = std::min(ChunkFrames, frameCount - done);
        std::int16_t* samples = frames + 2 * done;
        for (std::size_t f = 0; f < count; ++f)
            chunk[f] = Pair{static_cast<double>(samples[2 * f]), static_cast<double>(samples[2 * f + 1])};
        one.Run(chunk, count);
        if (two)
            two->Run(chunk, count);
        for (std::size_t f = 0; f < count; ++f) {
            samples[2 * f] = static_cast<std::int16_t>(chunk[f][0]);
            samples[2 * f + 1] = static_cast<std::int16_t>(chunk[f][1]);
        }
        done += count;
    }
}
