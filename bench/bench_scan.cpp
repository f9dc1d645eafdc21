// The scan of a click file of 1,000,000 clicks next to a plain sequential
// read of the same file's bytes in blocks of 1 MiB: the scan reads the
// file in large blocks too and updates its progress only a few times a
// second, so it should stay within about 3x of the read.
//
// The file (about 164 MB: one section, clicks of 32 samples) is written
// once to $TMPDIR and kept for later runs.
#include "model/ClickFileScan.h"
#include "model/ClickFileStream.h"
#include "model/ClickHeader.h"
#include "model/GpsThing.h"
#include "model/OpenFileState.h"
#include "model/PlotThing.h"
#include "model/SectionPoint.h"
#include "model/SettingsBlocks.h"
#include "model/SettingsRecord.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <filesystem>
#include <vector>

namespace {

constexpr std::uint32_t kClicks = 1'000'000;
constexpr std::uint16_t kSamples = 32;

std::filesystem::path BenchFile()
{
    const std::filesystem::path path = std::filesystem::temp_directory_path() / "velmora-bench-scan-1M.clk";
    const std::uintmax_t clickBytes = sizeof(ClickHeader) + 4u * kSamples;
    const std::vector<unsigned char> section = BuildSettingsRecord(0x2A807B);
    const std::uintmax_t expected = sizeof(ClickFileHeader) + section.size() + kClicks * clickBytes;
    std::error_code error;
    if (std::filesystem::file_size(path, error) == expected)
        return path;

    BinaryFile file(path, BinaryFile::Mode::CreateAlways);
    ClickFileHeader header;
    file.write(&header, sizeof header);
    file.write(section.data(), section.size());
    std::vector<unsigned char> block;
    for (std::uint32_t i = 0; i < kClicks; ++i) {
        ClickHeader click;
        click.ClickNumber = static_cast<std::uint16_t>(i);
        click.StartSample = 1000 + i * 200;
        click.Samples = kSamples;
        click.Peak0 = 1000;
        const auto* bytes = reinterpret_cast<const unsigned char*>(&click);
        block.insert(block.end(), bytes, bytes + sizeof click);
        block.resize(block.size() + 4u * kSamples, static_cast<unsigned char>(i));
        if (block.size() > (1u << 20)) {
            file.write(block.data(), block.size());
            block.clear();
        }
    }
    file.write(block.data(), block.size());
    return path;
}

void BM_SequentialRead(benchmark::State& state)
{
    const auto path = BenchFile();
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
    const auto path = BenchFile();
    for (auto _ : state) {
        ClickFileStream file(path, BinaryFile::Mode::ReadOnly);
        ScanClickFile(file, 0, false);
        if (g_FileClickCount != kClicks)
            state.SkipWithError("wrong click count");
        state.SetBytesProcessed(state.bytes_processed() + file.size());
        state.PauseTiming();
        GPSTHING::DeleteAll();
        PlotThing::DeleteAll();
        DeleteAllSections();
        state.ResumeTiming();
    }
}

} // namespace

BENCHMARK(BM_SequentialRead)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScanClickFile)->Unit(benchmark::kMillisecond);
