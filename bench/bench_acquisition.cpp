// The acquisition thread's costs: the round trip of the detector's query
// to the hidden window, and direct WAV input read into the circular buffer
// (the query reads ahead) next to a plain read of the same file.
#include "acquisition/AdcMessages.h"
#include "acquisition/AdcQueryBlock.h"
#include "acquisition/AdcThread.h"
#include "acquisition/OpenWavFile.h"
#include "model/BinaryFile.h"
#include "model/SettingsBlocks.h"
#include "model/SettingsLock.h"
#include "platform/core/MessageCore.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <vector>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

constexpr std::uint32_t Rate = 48000;
constexpr std::uint32_t Seconds = 60;

// The main window: takes the acquisition thread's posts.
class Owner : public plat::MessageWindow {
public:
    Owner() { create("bench owner"); }
    ~Owner() override { destroy(); }
    plat::LResult handleMessage(std::uint32_t id, plat::WParam, plat::LParam lParam) override
    {
        if (id == AdcMsgWindow)
            hidden = static_cast<plat::WindowHandle>(lParam);
        return 0;
    }
    plat::WindowHandle hidden = 0;
};

// The acquisition thread for the benchmark's own thread as main window.
class Acquisition {
public:
    Acquisition()
    {
        AdcCreateThread(owner.handle());
        while (!owner.hidden)
            plat::pumpWaitingMessages();
    }
    ~Acquisition() { AdcEndThread(); }
    std::uint32_t Query(AdcQueryBlock* block)
    {
        return static_cast<std::uint32_t>(
            plat::sendMessage(owner.hidden, AdcMsgQuery, 0, reinterpret_cast<plat::LParam>(block)));
    }
    void Post(std::uint32_t message) { plat::postThreadMessage(g_AdcThreadId, message); }
    void WaitFor(std::uint32_t status)
    {
        while (Query(nullptr) != status)
            plat::pumpWaitingMessages();
        plat::pumpWaitingMessages();
    }
    Owner owner;
};

// A stereo 16-bit WAV file of Seconds at Rate, written once.
const fs::path& WavFixture()
{
    static const fs::path path = [] {
        fs::path p = fs::temp_directory_path() / ("velmora-bench-" + std::to_string(::getpid()) + ".wav");
        const std::uint32_t data = Rate * Seconds * 4;
        std::ofstream out(p, std::ios::binary);
        const auto put32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
        const auto put16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
        out.write("RIFF", 4);
        put32(36 + data);
        out.write("WAVEfmt ", 8);
        put32(16);
        put16(1);
        put16(2);
        put32(Rate);
        put32(Rate * 4);
        put16(4);
        put16(16);
        out.write("data", 4);
        put32(data);
        std::vector<std::int16_t> block(Rate * 2);
        for (std::size_t i = 0; i < block.size(); ++i)
            block[i] = static_cast<std::int16_t>(i * 31);
        for (std::uint32_t s = 0; s < Seconds; ++s)
            out.write(reinterpret_cast<const char*>(block.data()), static_cast<std::streamsize>(block.size() * 2));
        std::atexit([] { fs::remove(WavFixture()); });
        return p;
    }();
    return path;
}

void BM_AdcMsgQueryRoundTrip(benchmark::State& state)
{
    Acquisition acquisition;
    AdcQueryBlock block;
    for (auto _ : state)
        benchmark::DoNotOptimize(acquisition.Query(&block));
}
BENCHMARK(BM_AdcMsgQueryRoundTrip)->UseRealTime();

// A whole file through direct WAV input: start, queries that consume all
// that is read until the end of the data, stop.
void BM_WavDirectIntoCircularBuffer(benchmark::State& state)
{
    g_WavInputName.Clear();
    std::snprintf(g_WavInputName.name, sizeof g_WavInputName.name, "%s", WavFixture().c_str());
    if (OpenWavFile() != WavFileOpened) {
        state.SkipWithError("cannot open the fixture");
        return;
    }
    {
        std::lock_guard<std::mutex> guard(SettingsLock());
        g_InputDeviceParams.deviceType = 4;
        g_InputDeviceParams.bufferSeconds = 6;
    }
    Acquisition acquisition;
    for (auto _ : state) {
        acquisition.Post(AdcMsgStart);
        acquisition.WaitFor(1);
        AdcQueryBlock block;
        while (acquisition.Query(&block) == 1)
            block.framesConsumed = block.frameCount.load();
        acquisition.Post(AdcMsgStop);
        acquisition.WaitFor(0);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * Rate * Seconds * 4);
    CloseWavFile();
}
BENCHMARK(BM_WavDirectIntoCircularBuffer)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same file read in the same tenth-second blocks into one buffer.
void BM_PlainReadOfTheSameFile(benchmark::State& state)
{
    std::vector<std::uint8_t> block(Rate / 10 * 4);
    for (auto _ : state) {
        BinaryFile file(WavFixture(), BinaryFile::Mode::ReadOnly);
        file.seek(44);
        while (file.read(block.data(), block.size()) > 0)
            benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * Rate * Seconds * 4);
}
BENCHMARK(BM_PlainReadOfTheSameFile)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
