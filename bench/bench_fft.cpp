// FFTs of 512, 4096 and 32768 points: the complex transform, its inverse and
// the real transform. Each iteration copies fresh input (a few percent of
// the time at the largest size) so the values stay bounded.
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

// Exponents 9, 12 and 15: 512, 4096 and 32768 points.
BENCHMARK_TEMPLATE(BM_Complex, ComplexFft)->Arg(9)->Arg(12)->Arg(15);
BENCHMARK_TEMPLATE(BM_Complex, InverseRealFft)->Arg(9)->Arg(12)->Arg(15);
BENCHMARK(BM_RealFft)->Arg(9)->Arg(12)->Arg(15);

} // namespace
