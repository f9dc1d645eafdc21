// The new-click handling of detection as the per-click display benchmarks
// run it: the toolkit's application offscreen, a click file with one open
// section, and a loop that stores a new click of 1024 frames per iteration
// (second-level tests, numbering, the click file, the windows that show
// every stored click), with or without a display window in an offscreen
// MDI frame.
#pragma once
#include "BenchApp.h"
#include "BenchBurst.h"
#include "app/DetectorMessages.h"
#include "display/ClickServices.h"
#include "model/ClickFileStream.h"
#include "model/NewClick.h"
#include "model/OldClick.h"
#include "model/OpenFileState.h"
#include "model/SectionPoint.h"
#include "model/SettingsBlocks.h"
#include "platform/ui/Frame.h"
#include "platform/ui/MdiClient.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace benchclicks {

// A click file with one open section, in the temporary folder; closed and
// removed at the end.
class OpenSection {
public:
    explicit OpenSection(const std::string& name)
        : path_(std::filesystem::temp_directory_path() / name), file_(path_.string(), BinaryFile::Mode::CreateAlways)
    {
        g_ClickFile = &file_;
        section_ = new SectionPoint(0, plat::SystemTime{2010, 3, 5, 5, 12, 0, 0, 0}, 0, 0);
        g_CurrentSection = section_;
    }
    ~OpenSection()
    {
        OldClick::DeleteAll();
        DeleteAllSections();
        g_ClickFile = nullptr;
        file_.close();
        std::filesystem::remove(path_);
    }
    OpenSection(const OpenSection&) = delete;
    OpenSection& operator=(const OpenSection&) = delete;

private:
    std::filesystem::path path_;
    ClickFileStream file_;
    SectionPoint* section_;
};

// Opens the display window under test in the frame's client (empty: none).
using WindowOpener = std::function<void(plat::MdiClient&)>;

// A click of the burst as the detection thread posts it, starting at `sample`.
inline std::unique_ptr<OldClick> DetectedClick(const std::vector<std::int16_t>& frames, std::uint32_t sample,
                                               std::int32_t number = 0)
{
    NewClick detected;
    detected.Set(frames.data(), sample);
    return detected.MakeOldClick(frames.data(), static_cast<std::uint32_t>(frames.size()), benchburst::kFrames, 3,
                                 number);
}

// `count` such clicks 4410 samples apart after `sample`, which is moved to
// the last one's start.
inline std::vector<std::unique_ptr<OldClick>> DetectedClicks(const std::vector<std::int16_t>& frames,
                                                             std::uint32_t& sample, std::size_t count)
{
    std::vector<std::unique_ptr<OldClick>> clicks(count);
    for (std::unique_ptr<OldClick>& click : clicks) {
        click = DetectedClick(frames, sample += 4410);
        click->HeaderSet(1).Peak0 = click->HeaderSet(1).Peak1 = 8000;
    }
    return clicks;
}

// One new click per iteration, stored as the detector's message does. The
// clicks are built ahead, a batch at a time with the timing paused: building
// them is the detection thread's work, not the handling measured. Between
// batches the stored clicks are flushed once they reach the kept number.
inline void NewClicks(benchmark::State& state, const WindowOpener& openWindow, const std::string& fileName)
{
    constexpr std::size_t Batch = 250;
    constexpr int KeptClicks = 2000;   // a whole number of batches
    benchapp::App();
    static auto services = InstallDisplayClickServices();
    std::unique_ptr<plat::Frame> frame;
    if (openWindow) {
        frame = std::make_unique<plat::Frame>("Velmora Click", std::make_unique<plat::MdiClient>());
        frame->show(plat::ShowCommand::Normal);
        openWindow(frame->client());
        benchapp::App().processEvents();
    }
    OpenSection open(fileName);
    const std::vector<std::int16_t> frames = benchburst::BurstFrames();
    std::uint32_t sample = 0;
    std::vector<std::unique_ptr<OldClick>> ahead;
    std::size_t next = 0;
    for (auto _ : state) {
        if (next == ahead.size()) {
            state.PauseTiming();
            ahead.clear();
            if (OldClick::LiveCount() >= KeptClicks)
                OldClick::FlushBefore(0xFFFFFFFFu);
            ahead = DetectedClicks(frames, sample, Batch);
            next = 0;
            state.ResumeTiming();
        }
        benchmark::DoNotOptimize(StoreNewClick(std::move(ahead[next++])));
    }
    state.SetItemsProcessed(state.iterations());
    ahead.clear();
    frame.reset();
}

} // namespace benchclicks
