// The new-click handling of detection as the per-click display benchmarks
// run it: the toolkit's application offscreen, a click file with one open
// section, and a loop that stores a new click of 1024 frames per iteration
// (second-level tests, numbering, the click file, the windows that show
// every stored click), with or without a display window in an offscreen
// MDI frame.
#pragma once
#include "BenchBurst.h"
#include "app/DetectorMessages.h"
#include "display/ClickServices.h"
#include "model/ClickFileStream.h"
#include "model/NewClick.h"
#include "model/OldClick.h"
#include "model/OpenFileState.h"
#include "model/SectionPoint.h"
#include "model/SettingsBlocks.h"
#include "platform/ui/Application.h"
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

// The toolkit's application, offscreen unless told otherwise. It is never
// deleted: at exit the toolkit's own statics may already be gone.
inline plat::Application& App()
{
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    static plat::Application* app = new plat::Application(0, nullptr, "Velmora Click");
    return *app;
}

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

// One new click per iteration, stored as the detector's message does.
inline void NewClicks(benchmark::State& state, const WindowOpener& openWindow, const std::string& fileName)
{
    App();
    static auto services = InstallDisplayClickServices();
    std::unique_ptr<plat::Frame> frame;
    if (openWindow) {
        frame = std::make_unique<plat::Frame>("Velmora Click", std::make_unique<plat::MdiClient>());
        frame->show(plat::ShowCommand::Normal);
        openWindow(frame->client());
        App().processEvents();
    }
    OpenSection open(fileName);
    const std::vector<std::int16_t> frames = benchburst::BurstFrames();
    std::uint32_t sample = 0;
    for (auto _ : state) {
        NewClick detected;
        detected.Set(frames.data(), sample += 4410);
        std::unique_ptr<OldClick> click =
            detected.MakeOldClick(frames.data(), static_cast<std::uint32_t>(frames.size()), benchburst::kFrames, 3, 0);
        click->HeaderSet(1).Peak0 = click->HeaderSet(1).Peak1 = 8000;
        benchmark::DoNotOptimize(StoreNewClick(std::move(click)));
        if (OldClick::LiveCount() > 2000) {
            state.PauseTiming();
            OldClick::FlushBefore(0xFFFFFFFFu);
            state.ResumeTiming();
        }
    }
    state.SetItemsProcessed(state.iterations());
    frame.reset();
}

} // namespace benchclicks
