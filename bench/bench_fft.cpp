// FFTs of 512, 4096 and 32768 points: the complex transform, its inverse and
// the real transform (and a real one of 1024 points). Each iteration copies
// fresh input (a few percent of the time at the largest size) so the values
// stay bounded. Then a real transform of 4096 points and one of 1024
// alternating, as the GUI thread alternates them (a click's delay, then the
// spectrum window): it should take the time of the two sizes measured
// alone, BM_RealFft/12 plus BM_RealFft/10.
#include "model/Fft.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <random>
#include <vector>

namespace {

std::vector<float> Random(std::size_t count)
{
    std::mt19937 generator(3);
    std::uniform_real_distribution<float> value(-1.0f, 1.0f);
    std::vector<float> v(count);
    for (float& x : v)
        x = value(generator);
    return v;
}

template <int (*Transform)(float*, int)>
void BM_Complex(benchmark::State& state)
{
    const int m = static_cast<int>(state.range(0));
    const std::size_t n = std::size_t{1} << m;
    const std::vector<float> source = Random(2 * n);
    std::vector<float> data(2 * n);
    for (auto _ : state) {
        std::memcpy(data.data(), source.data(), source.size() * sizeof(float));
        Transform(data.data(), m);
        benchmark::DoNotOptimize(data.data());
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()));
}

void BM_RealFft(benchmark::State& state)
{
    const int m = static_cast<int>(state.range(0));
    const std::size_t n = std::size_t{1} << m;
    const std::vector<float> source = Random(n);
    std::vector<float> data(n), out(n);
    for (auto _ : state) {
        std::memcpy(data.data(), source.data(), source.size() * sizeof(float));
        RealFft(data.data(), out.data(), m);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()));
}

void BM_RealFftAlternating(benchmark::State& state)
{
    const std::vector<float> source = Random(4096);
    std::vector<float> data(4096), out(4096);
    for (auto _ : state) {
        for (const int m : {12, 10}) {
            std::memcpy(data.data(), source.data(), (std::size_t{1} << m) * sizeof(float));
            RealFft(data.data(), out.data(), m);
            benchmark::DoNotOptimize(out.data());
        }
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()));
}

// Exponents 9, 12 and 15: 512, 4096 and 32768 points.
BENCHMARK_TEMPLATE(BM_Complex, ComplexFft)->Arg(9)->Arg(12)->Arg(15);
BENCHMARK_TEMPLATE(BM_Complex, InverseRealFft)->Arg(9)->Arg(12)->Arg(15);
BENCHMARK(BM_RealFft)->Arg(9)->Arg(10)->Arg(12)->Arg(15);
BENCHMARK(BM_RealFftAlternating);

} // namespace
