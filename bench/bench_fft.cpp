// FFTs of 512, 4096 and 32768 points: the complex transform, its inverse and
// the real transform (and a real one of 1024 points). Each iteration copies
// fresh input (a few percent of the time at the largest size) so the values
// stay bounded. Then a real transform of 4096 points and one of 1024
// alternating, as the GUI thread alternates them (a click's delay, then the
// spectrum window): it should take the time of the two sizes measured
// alone, BM_RealFft/12 plus BM_RealFft/10. Last, each routine at 1024 and
// 4096 points against the scalar loops it replaced, timed alternately in the
// same iterations: the counter new/old is the ratio of their times.
#include "model/Fft.h"
#include "tests/model/FftReference.h"

#include <benchmark/benchmark.h>

#include <chrono>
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

// Runs a transform on a fresh copy of the input; returns its time.
template <class Run>
double Timed(std::vector<float>& data, const std::vector<float>& source, Run run)
{
    std::memcpy(data.data(), source.data(), source.size() * sizeof(float));
    const auto start = std::chrono::steady_clock::now();
    run();
    benchmark::DoNotOptimize(data.data());
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Values N = 2^m (complex: 2N floats, real: N) through the new routine and
// through the reference, alternately.
template <class New, class Old>
void Paired(benchmark::State& state, std::size_t floatsPerValue, New runNew, Old runOld)
{
    const int m = static_cast<int>(state.range(0));
    const std::vector<float> source = Random(floatsPerValue << m);
    std::vector<float> data(source.size()), out(source.size());
    double newTime = 0, oldTime = 0;
    for (auto _ : state) {
        newTime += Timed(data, source, [&] { runNew(data.data(), out.data(), m); });
        oldTime += Timed(data, source, [&] { runOld(data.data(), out.data(), m); });
    }
    state.counters["new/old"] = newTime / oldTime;
}

void BM_ComplexFftPaired(benchmark::State& state)
{
    Paired(
        state, 2, [](float* x, float*, int m) { ComplexFft(x, m); },
        [](float* x, float*, int m) { fft_reference::ComplexFft(x, m); });
}

void BM_InverseRealFftPaired(benchmark::State& state)
{
    Paired(
        state, 2, [](float* x, float*, int m) { InverseRealFft(x, m); },
        [](float* x, float*, int m) { fft_reference::InverseRealFft(x, m); });
}

void BM_RealFftPaired(benchmark::State& state)
{
    Paired(state, 1, RealFft, fft_reference::RealFft);
}

// Exponents 9, 12 and 15: 512, 4096 and 32768 points.
BENCHMARK_TEMPLATE(BM_Complex, ComplexFft)->Arg(9)->Arg(12)->Arg(15);
BENCHMARK_TEMPLATE(BM_Complex, InverseRealFft)->Arg(9)->Arg(12)->Arg(15);
BENCHMARK(BM_RealFft)->Arg(9)->Arg(10)->Arg(12)->Arg(15);
BENCHMARK(BM_RealFftAlternating);
// 1024 and 4096 points.
BENCHMARK(BM_ComplexFftPaired)->Arg(10)->Arg(12);
BENCHMARK(BM_InverseRealFftPaired)->Arg(10)->Arg(12);
BENCHMARK(BM_RealFftPaired)->Arg(10)->Arg(12);

} // namespace
