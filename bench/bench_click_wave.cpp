// The click waveform window during detection: every stored click passes
// through it. The new-click handling (second-level tests, numbering, the
// click file, the bearing/time display absent) per new click of 1024
// frames, once without the waveform window and once with it shown in an
// offscreen MDI frame, where TClickWave::ShowClick copies the click and
// paints the window and its pane at once. The ratio of the two is the
// window's share of the handling.
#include "BenchBurst.h"
#include "app/DetectorMessages.h"
#include "display/ClickServices.h"
#include "display/ClickWave.h"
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
#include <memory>
#include <vector>

namespace {

using benchburst::BurstFrames;
using benchburst::kFrames;

// The toolkit's application, offscreen unless told otherwise. It is never
// deleted: at exit the toolkit's own statics may already be gone.
plat::Application& App()
{
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    static plat::Application* app = new plat::Application(0, nullptr, "Velmora Click");
    return *app;
}

// A click file with one open section, in the temporary folder; closed and
// removed at the end.
class OpenSection {
public:
    OpenSection()
        : path_(std::filesystem::temp_directory_path() / "bench_click_wave.clk"),
          file_(path_.string(), BinaryFile::Mode::CreateAlways)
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

private:
    std::filesystem::path path_;
    ClickFileStream file_;
    SectionPoint* section_;
};

void NewClicks(benchmark::State& state, bool withWindow)
{
    App();
    static auto services = InstallDisplayClickServices();
    std::unique_ptr<plat::Frame> frame;
    if (withWindow) {
        frame = std::make_unique<plat::Frame>("Velmora Click", std::make_unique<plat::MdiClient>());
        frame->show(plat::ShowCommand::Normal);
        frame->client().createChild<TClickWave>("Click Waveform").setGeometry(0, 0, 700, 400);
        App().processEvents();
    }
    OpenSection open;
    const std::vector<std::int16_t> frames = BurstFrames();
    std::uint32_t sample = 0;
    for (auto _ : state) {
        NewClick detected;
        detected.Set(frames.data(), sample += 4410);
        std::unique_ptr<OldClick> click =
            detected.MakeOldClick(frames.data(), static_cast<std::uint32_t>(frames.size()), kFrames, 3, 0);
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

void BM_NewClickWithoutWaveWindow(benchmark::State& state) { NewClicks(state, false); }
void BM_NewClickWithWaveWindow(benchmark::State& state) { NewClicks(state, true); }

} // namespace

BENCHMARK(BM_NewClickWithoutWaveWindow)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_NewClickWithWaveWindow)->Unit(benchmark::kMicrosecond);
