#include "model/DigitalFilterPairs.h"

#include "model/DigitalFilter.h"

#include <algorithm>
#include <cstring>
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

// Longer cascades filter a run of frames through a small buffer of pairs
// that stays in the first-level cache between the two filters.
constexpr std::size_t ChunkFrames = 256;

#if defined(__SSE2__)
// Both lanes limited to the 16-bit range and truncated toward zero, in
// 32-bit integers; not a number becomes 0.
__m128i SaturatedInts(Pair v)
{
    __m128d x = reinterpret_cast<__m128d>(v);
    x = _mm_and_pd(x, _mm_cmpeq_pd(x, x));
    x = _mm_min_pd(_mm_max_pd(x, _mm_set1_pd(-32768.0)), _mm_set1_pd(32767.0));
    return _mm_cvttpd_epi32(x);
}
#endif

// SaturateSample on both lanes, as doubles.
Pair Saturate(Pair v)
{
#if defined(__SSE2__)
    return reinterpret_cast<Pair>(_mm_cvtepi32_pd(SaturatedInts(v)));
#else
    return Pair{static_cast<double>(SaturateSample(v[0])), static_cast<double>(SaturateSample(v[1]))};
#endif
}

// SaturateSample on both lanes into a frame.
void Store(std::int16_t* frame, Pair v)
{
#if defined(__SSE2__)
    const int packed = _mm_cvtsi128_si32(_mm_packs_epi32(SaturatedInts(v), _mm_setzero_si128()));
    std::memcpy(frame, &packed, sizeof packed);
#else
    frame[0] = SaturateSample(v[0]);
    frame[1] = SaturateSample(v[1]);
#endif
}

Pair Load(const std::int16_t* frame)
{
    return Pair{static_cast<double>(frame[0]), static_cast<double>(frame[1])};
}

// One step of a section on both lanes, in FilterPair's order of operations.
inline Pair Step(PairSection& s, Pair v)
{
    const Pair y = s.a1 * s.y1 + s.a2 * s.y2 + v + s.b1 * s.x1 + s.b2 * s.x2;
    s.x2 = s.x1;
    s.x1 = v;
    s.y2 = s.y1;
    s.y1 = y;
    return y;
}

// Any number of sections over a chunk of pairs, the history in memory.
void RunAny(PairSection* sections, int n, Pair gain, Pair* chunk, std::size_t count)
{
    for (std::size_t f = 0; f < count; ++f) {
        Pair v = chunk[f];
        for (PairSection* s = sections; s != sections + n; ++s)
            v = Step(*s, v);
        chunk[f] = Saturate(v / gain);
    }
}

// Both cascades of few sections (NP, then NT; NT < 0: no second filter)
// over the samples, the sections in locals that the compiler keeps in
// registers. The second cascade runs one frame behind the first, so that
// each turn of the loop holds two independent chains of work.
template <int NP, int NT>
void RunFused(PairSection* first, Pair firstGain, PairSection* second, Pair secondGain, std::int16_t* samples,
              std::size_t count)
{
    constexpr int Second = NT > 0 ? NT : 0;
    PairSection p[NP > 0 ? NP : 1], t[Second > 0 ? Second : 1];
    std::copy_n(first, NP, p);
    std::copy_n(second, Second, t);
    const auto runFirst = [&](Pair v) {
#pragma GCC unroll 8
        for (int k = 0; k < NP; ++k)
            v = Step(p[k], v);
        return v / firstGain;
    };
    const auto runSecond = [&](Pair v) {
#pragma GCC unroll 8
        for (int k = 0; k < Second; ++k)
            v = Step(t[k], v);
        return v / secondGain;
    };
    if constexpr (NT < 0) {
        for (std::size_t f = 0; f < count; ++f)
            Store(samples + 2 * f, runFirst(Load(samples + 2 * f)));
    } else if (count > 0) {
        Pair pending = Saturate(runFirst(Load(samples)));
        for (std::size_t f = 1; f < count; ++f) {
            const Pair next = Saturate(runFirst(Load(samples + 2 * f)));
            Store(samples + 2 * (f - 1), runSecond(pending));
            pending = next;
        }
        Store(samples + 2 * (count - 1), runSecond(pending));
    }
    std::copy_n(p, NP, first);
    std::copy_n(t, Second, second);
}

using FusedRun = void (*)(PairSection*, Pair, PairSection*, Pair, std::int16_t*, std::size_t);
constexpr int FusedLimit = 4;   // the unrolled kernels: up to 4 sections a filter

// The kernel for np sections and nt (-1: no second filter), or null.
template <int NP = 0, int NT = -1>
FusedRun FusedFor(int np, int nt)
{
    if constexpr (NP > FusedLimit) {
        return nullptr;
    } else if constexpr (NT > FusedLimit) {
        return FusedFor<NP + 1, -1>(np, nt);
    } else {
        if (np == NP && nt == NT)
            return RunFused<NP, NT>;
        return FusedFor<NP, NT + 1>(np, nt);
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
        RunAny(sections_.data(), static_cast<int>(sections_.size()), gain_, chunk, count);
    }
    int Sections() const { return static_cast<int>(sections_.size()); }
    PairSection* Data() { return sections_.data(); }
    Pair Gain() const { return gain_; }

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
    if (const FusedRun run = FusedFor(one.Sections(), two ? two->Sections() : -1)) {
        run(one.Data(), one.Gain(), two ? two->Data() : nullptr, two ? two->Gain() : Pair{1.0, 1.0}, frames,
            frameCount);
        return;
    }
    // Longer cascades: each in turn over a chunk of frames in the first-level cache.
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
