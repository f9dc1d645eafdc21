// Appending clicks to a click file (20,000 clicks of 1024 frames, header and
// samples each) next to a plain write of the same bytes to a file of its own,
// in the same run. Reports clicks/s and bytes/s for both.
#include "model/ClickFileRecords.h"
#include "model/ClickFileStream.h"
#include "model/NewClick.h"
#include "model/OldClick.h"
#include "model/OpenFileState.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

constexpr int Clicks = 20000;
constexpr std::uint16_t Frames = 1024;
// Each record is a 36-byte header plus two 16-bit samples per frame, so 36 + 4 * 1024 = 4132
// bytes.
constexpr std::size_t RecordBytes = 36 + 4 * std::size_t{Frames};

// The process id in the name keeps benchmark processes running at the same time from writing to
// one another's files.
std::filesystem::path BenchFile(const char* name)
{
    return std::filesystem::temp_directory_path() / (std::string("velmora-bench-") + std::to_string(::getpid()) + name);
}

std::vector<std::unique_ptr<OldClick>> MakeClicks()
{
    // Room for eight clicks of interleaved stereo: 2 * 1024 * 8 = 16384 samples.
    std::vector<std::int16_t> ring(2 * std::size_t{Frames} * 8);
    for (std::size_t i = 0; i < ring.size(); ++i)
        ring[i] = static_cast<std::int16_t>(i * 31);
    std::vector<std::unique_ptr<OldClick>> clicks;
    NewClick open;
    for (int i = 0; i < Clicks; ++i) {
        // Click i takes its samples from slot i % 8 of the ring, so click 9 starts at sample 2048,
        // the same place as click 1.
        open.Set(ring.data() + 2 * std::size_t{Frames} * static_cast<std::size_t>(i % 8), static_cast<std::uint32_t>(i * 2000));
        clicks.push_back(open.MakeOldClick(ring.data(), static_cast<std::uint32_t>(ring.size()), Frames, 3, i));
    }
    return clicks;
}

void Report(benchmark::State& state)
{
    // The iteration count is complete only after the timing loop, so this must be called after it.
    state.SetItemsProcessed(state.iterations() * Clicks);
    state.SetBytesProcessed(state.iterations() * Clicks * static_cast<std::int64_t>(RecordBytes));
    state.counters["clicks/s"] = benchmark::Counter(static_cast<double>(state.iterations()) * Clicks, benchmark::Counter::kIsRate);
}

} // namespace

static void BM_AppendClicks(benchmark::State& state)
{
    auto clicks = MakeClicks();
    auto path = BenchFile("-append.clk");
    for (auto _ : state) {
        // Creating the file anew makes each iteration start from an empty one; opening and closing
        // it are part of the measured time.
        ClickFileStream file(path, BinaryFile::Mode::CreateAlways);
        g_ClickFile = &file;
        for (auto& click : clicks) {
            click->SetModified(ModifiedSet1, true);
            if (!click->AppendToFile())
                state.SkipWithError("append failed");
        }
        // Cleared before the stream goes out of scope, so that the global never points to a
        // destroyed object.
        g_ClickFile = nullptr;
    }
    Report(state);
    std::filesystem::remove(path);
}
// Rates use wall-clock time, because time spent waiting for the disk would not show up as
// processor time.
BENCHMARK(BM_AppendClicks)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same bytes, header and samples of each click in one plain write.
static void BM_PlainWrite(benchmark::State& state)
{
    auto clicks = MakeClicks();
    auto path = BenchFile("-plain.bin");
    std::vector<char> record(RecordBytes);
    for (auto _ : state) {
        std::FILE* out = std::fopen(path.c_str(), "wb");
        // Without stdio buffering, records are not gathered into larger blocks before they reach
        // the system.
        std::setvbuf(out, nullptr, _IONBF, 0);
        for (auto& click : clicks) {
            std::memcpy(record.data(), &click->HeaderSet(1), 36);
            // The samples follow the header directly, filling the remaining 4096 bytes, so that
            // one call writes the whole record.
            std::memcpy(record.data() + 36, click->GetWave(), RecordBytes - 36);
            std::fwrite(record.data(), 1, record.size(), out);
        }
        std::fclose(out);
    }
    Report(state);
    std::filesystem::remove(path);
}
BENCHMARK(BM_PlainWrite)->Unit(benchmark::kMillisecond)->UseRealTime();
