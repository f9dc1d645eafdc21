// Recording speed: a 192 kHz WAV file read directly, through detection and
// the main window's new-click handling into a click file, as a real-time
// factor (seconds of sound per second of work); and the clicks per second
// that the new-click handling (tests, numbering, listing, append) takes on
// its own.
#include "app/DetectorMessages.h"
#include "app/RunControl.h"
#include "app/SonadexApp.h"
#include "app/SonadexMDIClient.h"
#include "model/ClickFileStream.h"
#include "model/NewClick.h"
#include "model/OldClick.h"
#include "model/OpenFileState.h"
#include "model/SectionPoint.h"
#include "model/SettingsBlocks.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

fs::path TempFolder()
{
    // mkdtemp writes the unique name over the six X's, so the pattern must be a writable array.
    // The returned path is built before that array goes out of scope.
    char pattern[] = "/tmp/velmora_bench_XXXXXX";
    return ::mkdtemp(pattern);
}

// Noise with a decaying 10 kHz burst on both channels every `spacing` frames.
void WriteRecording(const fs::path& path, std::uint32_t rate, std::uint32_t frames, std::uint32_t spacing)
{
    // The fixed seed gives the same noise at each start of the benchmark, which keeps runs
    // comparable.
    std::mt19937 random(3);
    std::normal_distribution<double> noise(0.0, 50.0);
    std::vector<std::int16_t> samples(2 * std::size_t{frames});
    const double w = 2.0 * M_PI * 10000.0 / rate;
    for (std::uint32_t n = 0; n < frames; ++n) {
        // k is the frame's place within its spacing. The first `rate` frames get noise alone: at
        // 192000 frames a second and a spacing of 3840, the first burst starts at frame 192000,
        // where k is 0.
        const std::uint32_t k = n % spacing;
        const double burst = n >= rate && k < 120 ? 8000.0 * std::cos(w * k) * std::exp(-k / 12.0) : 0.0;
        for (int ch = 0; ch < 2; ++ch)
            samples[2 * std::size_t{n} + ch] = static_cast<std::int16_t>(std::lround(burst + noise(random)));
    }
    const auto data = static_cast<std::uint32_t>(samples.size() * 2);
    // The header is eleven 32-bit words, 44 bytes, written in the host's byte order, so it needs a
    // little-endian machine. The second word counts what follows the first 8 bytes: 3,840,000
    // frames give 15,360,000 data bytes and the value 15,360,036. A frame takes 4 bytes, two
    // channels of two.
    const std::uint32_t header[] = {0x46464952, 36 + data, 0x45564157, 0x20746d66, 16, 0x00020001,
                                    rate,       rate * 4,  0x00100004, 0x61746164, data};
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(header), sizeof header);
    out.write(reinterpret_cast<const char*>(samples.data()), data);
}

void UseInput(const fs::path& wav, const fs::path& folder)
{
    // The reset comes first so that the values set below stand.
    ResetAllSettings();
    g_InputDeviceParams.deviceType = 4;
    g_InputDeviceParams.triggerMethod = 1;
    g_ThresholdParams.onSd = 14.0f;
    std::snprintf(g_FileOptionParams.folder, sizeof g_FileOptionParams.folder, "%s", folder.c_str());
    g_OutputFolder = folder.string();
    g_WavInputName.Clear();
    std::snprintf(g_WavInputName.name, sizeof g_WavInputName.name, "%s", wav.c_str());
}

// The recording is written once, while each iteration builds a new application and a new click
// file. The reported time is the one handed to SetIterationTime; the pauses only keep setup and
// teardown out of the framework's own clocks.
void BM_RecordingRealTimeFactor(benchmark::State& state)
{
    constexpr std::uint32_t Rate = 192000;
    constexpr std::uint32_t Seconds = 20;
    const fs::path home = TempFolder();
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    ::setenv("VELMORA_HOME", home.c_str(), 1);
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // application is made.
    std::ofstream(home / "answers").put('\n');
    ::setenv("VELMORA_SCRIPTED_ANSWERS", (home / "answers").c_str(), 1);
    WriteRecording(home / "long.wav", Rate, Seconds * Rate, Rate / 50);
    static char name[] = "bench_recording";
    static char* argv[] = {name, nullptr};
    double clicks = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto app = std::make_unique<TSonadexApp>(1, argv, "");
        app->InitInstance();
        TSonadexMDIClient& client = *app->MDIClient();
        // The acquisition window may not exist yet when InitInstance returns, so events are
        // handled until it does, before the WAV file is opened.
        while (!client.AdcWindow())
            app->processEvents();
        UseInput(home / "long.wav", home / "clicks");
        client.OpenWavFile();
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        client.CmStart();
        // Events must be handled while waiting, because the main window stores the clicks from
        // this same loop. The run counts as over only when all three conditions have cleared
        // together.
        while (client.NewFile || g_DetectionThread || app->GetMode() != 1)
            app->processEvents();
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(seconds);
        state.PauseTiming();
        // Read before the click file is closed; without a current section the count is 0.
        clicks = g_CurrentSection ? g_CurrentSection->clicks : 0;
        client.CloseClickFile();
        // The application goes before its output folder is removed and before the next iteration
        // makes another one.
        app.reset();
        fs::remove_all(home / "clicks");
        state.ResumeTiming();
    }
    // kIsRate divides by the summed manual time: three iterations taking 2 s each give 60 / 6 =
    // 10.
    state.counters["realtime_factor"] =
        benchmark::Counter(Seconds * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["clicks"] = clicks;
    fs::remove_all(home);
}
BENCHMARK(BM_RecordingRealTimeFactor)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

std::unique_ptr<OldClick> BenchClick(std::uint32_t start, std::uint16_t frames)
{
    // The samples are interleaved, so i / 2 is the frame and i % 2 the channel. The channels
    // differ only by an offset of -5 and +5, and the peak stays near 6000, well within 16 bits.
    std::vector<std::int16_t> ring(2 * std::size_t{frames});
    for (std::size_t i = 0; i < ring.size(); ++i)
        ring[i] = static_cast<std::int16_t>(6000.0 * std::cos(0.4 * static_cast<double>(i / 2)) *
                                            std::exp(-static_cast<double>(i) / 80.0) + (i % 2 ? 5 : -5));
    NewClick open;
    open.Set(ring.data(), start);
    return open.MakeOldClick(ring.data(), static_cast<std::uint32_t>(ring.size()), frames, 3, 0);
}

// StoreNewClick runs here without the application: a local click file and a new section are put
// into the globals instead.
void BM_NewClickHandling(benchmark::State& state)
{
    ResetAllSettings();
    const fs::path folder = TempFolder();
    ClickFileStream file;
    file.open(folder / "bench.clk", BinaryFile::Mode::CreateAlways);
    g_ClickFile = &file;
    auto* section = new SectionPoint(18, plat::SystemTime{}, 0, 0);
    g_CurrentSection = section;
    const auto frames = static_cast<std::uint16_t>(state.range(0));
    std::uint32_t start = 1000;
    for (auto _ : state) {
        state.PauseTiming();
        // Each click starts 500 later than the one before, the first at 1500, while the waveform
        // stays the same.
        auto click = BenchClick(start += 500, frames);
        // Emptying the list past 10000 live clicks bounds the memory of a long run, and is done
        // while timing is paused.
        if (OldClick::LiveCount() > 10000)
            OldClick::DeleteAll();
        state.ResumeTiming();
        benchmark::DoNotOptimize(StoreNewClick(std::move(click)));
    }
    state.SetItemsProcessed(state.iterations());
    OldClick::DeleteAll();
    DeleteAllSections();
    // The global points to a local stream, so it is cleared before that stream is closed and
    // destroyed.
    g_ClickFile = nullptr;
    file.close();
    fs::remove_all(folder);
}
BENCHMARK(BM_NewClickHandling)->Arg(256)->Arg(1024);

} // namespace
