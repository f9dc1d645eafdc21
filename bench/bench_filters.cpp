// The real-time filters over interleaved stereo 16-bit frames, in frames per
// second: the default trigger filter (Butterworth high pass, order 5 at
// 2000 Hz) and the pre-filter of a fresh installation (order 1 at 200 Hz),
// each pass over the block in turn as the detection thread runs them; next
// to a minimal hand-written loop of the same sections over the same frames.
#include "model/DigitalFilter.h"
#include "model/SettingsBlocks.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

namespace {

constexpr unsigned kRate = 44100;
constexpr std::size_t kFrames = 4410; // one detection block: a tenth of a second

DigitalFilterParams TriggerFilter()
{
    return DigitalFilterParams{}; // Butterworth high pass, order 5, 2000 Hz
}

DigitalFilterParams PreFilter()
{
    DigitalFilterParams p;
    p.order = 1;
    p.lowCut = 200;
    return p;
}

std::vector<std::int16_t> Noise()
{
    std::mt19937 generator(7);
    std::normal_distribution<double> value(0.0, 3000.0);
    std::vector<std::int16_t> frames(2 * kFrames);
    for (std::int16_t& s : frames)
        s = static_cast<std::int16_t>(value(generator));
    return frames;
}

// Runs both filters over a fresh copy of the same block in every iteration
// and reports frames per second.
template <class Filters>
void RunBlocks(benchmark::State& state, Filters filters)
{
    const std::vector<std::int16_t> source = Noise();
    std::vector<std::int16_t> frames(source.size());
    for (auto _ : state) {
        std::memcpy(frames.data(), source.data(), source.size() * sizeof(std::int16_t));
        filters(frames.data());
        benchmark::DoNotOptimize(frames.data());
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * kFrames));
}

// Each frame through the one-frame entry point.
void BM_CascadePerFrame(benchmark::State& state)
{
    DigitalFilter pre(PreFilter(), 2, kRate), trigger(TriggerFilter(), 2, kRate);
    RunBlocks(state, [&](std::int16_t* frames) {
        for (std::size_t i = 0; i < kFrames; ++i)
            pre.FilterShorts(frames + 2 * i);
        for (std::size_t i = 0; i < kFrames; ++i)
            trigger.FilterShorts(frames + 2 * i);
    });
}

// A block at a time.
void BM_CascadeBlock(benchmark::State& state)
{
    DigitalFilter pre(PreFilter(), 2, kRate), trigger(TriggerFilter(), 2, kRate);
    RunBlocks(state, [&](std::int16_t* frames) {
        pre.FilterShorts(frames, kFrames);
        trigger.FilterShorts(frames, kFrames);
    });
}

// The same sections written out by hand: direct form I biquads with plain
// arrays, the division by the gain and the saturation.
struct Section {
    double a1, a2, b1, b2;
    double h[2][4]; // per channel: x1, x2, y1, y2
};

struct HandFilter {
    std::vector<Section> sections;
    double gain;

    explicit HandFilter(const DigitalFilter& f) : gain(f.Gain())
    {
        for (int i = 0; i < f.SectionCount(); ++i) {
            const FilterPair& p = f.Section(i);
            sections.push_back({p.A1(), p.A2(), p.B1(), p.B2(), {}});
        }
    }

    void run(std::int16_t* frames, std::size_t count)
    {
        for (std::size_t i = 0; i < count; ++i) {
            for (int c = 0; c < 2; ++c) {
                double x = frames[2 * i + c];
                for (Section& s : sections) {
                    double* h = s.h[c];
                    const double y = s.a1 * h[2] + s.a2 * h[3] + x + s.b1 * h[0] + s.b2 * h[1];
                    h[1] = h[0];
                    h[0] = x;
                    h[3] = h[2];
                    h[2] = y;
                    x = y;
                }
                x /= gain;
                frames[2 * i + c] = x >= 32767.0 ? 32767 : x <= -32768.0 ? -32768 : static_cast<std::int16_t>(x);
            }
        }
    }
};

void BM_MinimalBiquadLoop(benchmark::State& state)
{
    HandFilter pre(DigitalFilter(PreFilter(), 2, kRate)), trigger(DigitalFilter(TriggerFilter(), 2, kRate));
    RunBlocks(state, [&](std::int16_t* frames) {
        pre.run(frames, kFrames);
        trigger.run(frames, kFrames);
    });
}

BENCHMARK(BM_MinimalBiquadLoop);
BENCHMARK(BM_CascadePerFrame);
BENCHMARK(BM_CascadeBlock);

} // namespace
