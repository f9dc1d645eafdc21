// The off-line train identification per candidate click. BM_OfflineRun is
// the run (command 83) over 200 unlabelled clicks of two interleaved trains
// of 1024-frame bursts after the start click, with the spectrum window
// shown in an offscreen MDI frame: each candidate is selected, shown in the
// window (spectrum, scores, paint), judged, merged into the reference or
// compared with the seed, and the waiting events are handled.
// BM_SpectrumAndCorrelation is the bare GetPowerSpectrum plus
// SpectrumCorrelation of the same clicks against the start click's
// spectrum. Spectra are computed afresh in every iteration of both; the
// ratio of their times per click is the run's overhead; BM_OfflineRun
// reports it as run_to_bare, timing both in the same run.
#include "BenchDisplaySetup.h"
#include "BenchNewClicks.h"
#include "display/BearingTimeDisplay.h"
#include "display/OfflineTrainId.h"
#include "display/PowerCorr.h"
#include "display/PowerCorrScores.h"
#include "session/OfflineEvent.h"

#include <chrono>


namespace {

constexpr int kCandidates = 200;
constexpr std::uint32_t kSpacing = 11025;   // a quarter of a second at 44.1 kHz

class OfflineBench {
public:
    OfflineBench()
    {
        benchclicks::PrepareDisplays("velmora-bench-offline-train");
        OldClick::DeleteAll();
        g_DisplayParams.windowLength = (kCandidates + 8) / 4;
        // Train A at 60 degrees every half second, train B at 120 degrees between.
        const std::vector<std::int16_t> frames = benchburst::BurstFrames();
        for (int i = 0; i <= kCandidates; ++i) {
            OldClick* click =
                benchclicks::DetectedClick(frames, kSpacing * static_cast<std::uint32_t>(i + 2), i + 1).release();
            click->HeaderSet(1).Peak0 = click->HeaderSet(1).Peak1 = 8000;
            click->HeaderSet(1).Delay = static_cast<std::int16_t>(i % 2 ? -44 : 44);
            click->LinkAsNewest();
        }
        TOfflineEventInfo info;
        info.Id = 1;
        info.Colour = 1;
        event_ = new TOfflineEvent(EventKindFile, info);
        OldClick::Oldest()->SetEvent(EventKindFile, event_);

        frame_ = std::make_unique<plat::Frame>("Velmora Click", std::make_unique<plat::MdiClient>());
        frame_->show(plat::ShowCommand::Normal);
        frame_->client().createChild<TPowerCorr>("Power Spectrum").setGeometry(0, 0, 700, 400);
        display_ = std::make_unique<BearingTimeDisplay>();
        display_->Plot().SetClientSize(1200, 500);
        display_->Plot().ResetTimeWindow(2);
        display_->Plot().CalcScales();
        OldClick::SetVisibleRange(OldClick::Oldest(), OldClick::Newest());
        benchapp::App().processEvents();
    }
    ~OfflineBench()
    {
        display_.reset();
        frame_.reset();
        OldClick::DeleteAll();
        DeleteAllOfflineEvents(0);
        g_DisplayParams = DisplayParams{};
    }
    // Every candidate unlabelled and without spectra; the start click set again.
    void Reset()
    {
        for (OldClick* click = OldClick::Oldest()->Newer(); click; click = click->Newer()) {
            click->ClearEvent();
            click->SetEcho(false);
            click->FreePowerSpectrum();
            click->FreeFfts();
        }
        display_->Plot().SelectClick(OldClick::Oldest(), SelectQuiet);
        display_->SetSeedClick();
    }
    int Labelled() const
    {
        int labelled = 0;
        for (OldClick* click = OldClick::Oldest()->Newer(); click; click = click->Newer())
            labelled += click->Header().EventId != 0;
        return labelled;
    }
    BearingTimeDisplay& Display() { return *display_; }

private:
    TOfflineEvent* event_ = nullptr;
    std::unique_ptr<plat::Frame> frame_;
    std::unique_ptr<BearingTimeDisplay> display_;
};

// The bare scoring of every candidate against the start click's spectrum.
void ScoreCandidates(const std::vector<float>& reference)
{
    const AnalysisParams settings = g_OfflineAnalysisParams;
    for (OldClick* click = OldClick::Oldest()->Newer(); click; click = click->Newer()) {
        const std::vector<float>* spectrum = click->GetPowerSpectrum(settings.window, settings.fftLength);
        benchmark::DoNotOptimize(SpectrumCorrelation(reference, *spectrum, g_OfflineIdParams.amplitudeDifference));
    }
}

std::vector<float> StartSpectrum()
{
    const AnalysisParams settings = g_OfflineAnalysisParams;
    return *OldClick::Oldest()->GetPowerSpectrum(settings.window, settings.fftLength);
}

using Clock = std::chrono::steady_clock;

double Seconds(Clock::duration d)
{
    return std::chrono::duration<double>(d).count();
}

// The run, timed; beside it (untimed by the framework) the bare scoring of
// the same fresh clicks, so the counter run_to_bare is the ratio of the two
// in this one run.
void BM_OfflineRun(benchmark::State& state)
{
    OfflineBench bench;
    const std::vector<float> reference = StartSpectrum();
    Clock::duration run{}, bare{};
    int labelled = 0;
    for (auto _ : state) {
        state.PauseTiming();
        bench.Reset();
        state.ResumeTiming();
        const Clock::time_point start = Clock::now();
        bench.Display().RunOfflineTrainId();
        run += Clock::now() - start;
        state.PauseTiming();
        labelled = bench.Labelled();
        bench.Reset();
        const Clock::time_point bareStart = Clock::now();
        ScoreCandidates(reference);
        bare += Clock::now() - bareStart;
        state.ResumeTiming();
    }
    const double clicks = static_cast<double>(state.iterations()) * kCandidates;
    state.counters["labelled"] = labelled;
    state.counters["run_us_per_click"] = Seconds(run) / clicks * 1e6;
    state.counters["bare_us_per_click"] = Seconds(bare) / clicks * 1e6;
    state.counters["run_to_bare"] = Seconds(bare) > 0 ? Seconds(run) / Seconds(bare) : 0.0;
    state.SetItemsProcessed(state.iterations() * kCandidates);
}
BENCHMARK(BM_OfflineRun)->Unit(benchmark::kMillisecond);

void BM_SpectrumAndCorrelation(benchmark::State& state)
{
    OfflineBench bench;
    const std::vector<float> reference = StartSpectrum();
    for (auto _ : state) {
        state.PauseTiming();
        bench.Reset();
        state.ResumeTiming();
        ScoreCandidates(reference);
    }
    state.SetItemsProcessed(state.iterations() * kCandidates);
}
BENCHMARK(BM_SpectrumAndCorrelation)->Unit(benchmark::kMillisecond);

} // namespace
