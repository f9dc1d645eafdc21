// The scan of a click file of 1,000,000 clicks next to a plain sequential
// read of the same file's bytes in blocks of 1 MiB: the scan reads the
// file in large blocks too and updates its progress only a few times a
// second, so it should stay within about 3x of the read.
#include "BenchClickFile.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

constexpr std::uint32_t kClicks = 1'000'000;

void BM_SequentialRead(benchmark::State& state)
{
    const auto path = benchfile::ClickFile(kClicks);
    std::vector<unsigned char> buffer(1u << 20);
    for (auto _ : state) {
        BinaryFile file(path, BinaryFile::Mode::ReadOnly);
        std::uint64_t total = 0, sum = 0;
        while (const std::size_t n = file.read(buffer.data(), buffer.size())) {
            total += n;
            sum += buffer[n - 1];
        }
        benchmark::DoNotOptimize(sum);
        state.SetBytesProcessed(state.bytes_processed() + static_cast<std::int64_t>(total));
    }
}

void BM_ScanClickFile(benchmark::State& state)
{
    const auto path = benchfile::ClickFile(kClicks);
    for (auto _ : state) {
        if (!benchfile::Scan(path, kClicks))
            state.SkipWithError("wrong click count");
        state.SetBytesProcessed(state.bytes_processed() + static_cast<std::int64_t>(std::filesystem::file_size(path)));
        state.PauseTiming();
        benchfile::ForgetScan();
        state.ResumeTiming();
    }
}

} // namespace

BENCHMARK(BM_SequentialRead)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScanClickFile)->Unit(benchmark::kMillisecond);
