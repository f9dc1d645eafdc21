// Histo::Add on a logarithmic scale, as the first-level trigger fills it:
// once per channel per frame, up to 500 kHz. Reports ns per value (a linear
// histogram alongside for comparison).
#include "model/Histo.h"

#include <benchmark/benchmark.h>

#include <random>
#include <vector>

namespace {

// Adds the values round and round, one per iteration.
void AddValues(benchmark::State& state, Histo& histo, const std::vector<double>& values)
{
    std::size_t i = 0;
    for (auto _ : state) {
        histo.Add(values[i]);
        i = (i + 1) & (values.size() - 1);
    }
    benchmark::DoNotOptimize(histo.GetMaxCount());
    state.SetItemsProcessed(state.iterations());
}

} // namespace

static void BM_HistoAddLog(benchmark::State& state)
{
    Histo histo(1.0f, 100000.0f, 200, true);
    // Trigger-ratio-like values over several decades, with some zeros.
    std::mt19937 random(7);
    std::lognormal_distribution<double> spread(2.0, 2.0);
    std::vector<double> values(4096);
    for (std::size_t i = 0; i < values.size(); ++i)
        values[i] = i % 64 == 0 ? 0.0 : spread(random);
    AddValues(state, histo, values);
}
BENCHMARK(BM_HistoAddLog);

static void BM_HistoAddLinear(benchmark::State& state)
{
    Histo histo(0.0f, 100.0f, 100, false);
    std::vector<double> values(4096);
    for (std::size_t i = 0; i < values.size(); ++i)
        values[i] = static_cast<double>((i * 37) % 120) - 10.0;
    AddValues(state, histo, values);
}
BENCHMARK(BM_HistoAddLinear);
