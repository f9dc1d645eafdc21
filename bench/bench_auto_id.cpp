// The on-line identification per click, AutoIdWindow::NewClick, as it runs
// on the GUI thread for every processed click: default settings, 20 open
// trains (20 bearings 8 degrees apart, each clicking every 40 ms) and a
// dense history (a click every 2 ms: 1,000 clicks within the 2 s longest
// interval). Measured beside SecondLevelTrigger, the second-level work every
// such click gets first, on clicks of the same stream with a 1,024-frame
// waveform; NewClick must cost well under it.
//
// Two streams after the trains have formed: every click continues its train
// (the common case), and every click at a scattered bearing of no train, so
// that it walks the whole history for a pair.
#include "BenchApp.h"
#include "identification/AutoIdWindow.h"
#include "model/NewClick.h"
#include "model/OldClick.h"
#include "model/SecondLevelTests.h"
#include "model/SettingsBlocks.h"
#include "platform/core/Clock.h"
#include "platform/ui/Frame.h"
#include "platform/ui/MdiClient.h"
#include "session/VCEvent.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <numbers>
#include <vector>

namespace {

constexpr std::uint32_t Rate = 44100;
constexpr std::uint32_t Spacing = 88;        // 2 ms between clicks
constexpr int Trains = 20;                   // one bearing each, a click every 40 ms
constexpr std::uint32_t History = 2 * Rate;  // the longest interval

double TrainBearingOf(int train) { return 10.0 + 8.0 * train; }

void SetBearing(ClickHeader& header, double bearing)
{
    const double delay = std::cos(bearing * std::numbers::pi / 180.0) * 0.002 * Rate;
    header.Delay = static_cast<std::int16_t>(std::trunc(delay));
    header.DelayFraction = static_cast<std::int8_t>(std::lround((delay - std::trunc(delay)) * 127.0));
}

OldClick& AddClick(std::uint32_t sample, double bearing)
{
    OldClick* click = OldClick::OldClickFromFile(0);
    ClickHeader& header = click->HeaderSet(1);
    header.StartSample = sample;
    header.Samples = 1024;
    header.Peak0 = header.Peak1 = 4000;
    SetBearing(header, bearing);
    click->LinkAsNewest();
    return *click;
}

// Clicks that have left the history are written and deleted by the display
// as it scrolls; here they are deleted.
void DropOlderThan(std::uint32_t sample)
{
    while (OldClick* oldest = OldClick::Oldest()) {
        if (oldest->HeaderSet(1).StartSample + History >= sample)
            break;
        delete oldest;
    }
}

int OpenTrains()
{
    int open = 0;
    for (VCEvent* t = VCEvent::Head(); t; t = t->GetNext())
        open += !t->IsEnded();
    return open;
}

// The identification window on screen (offscreen), started, its trains
// formed over five seconds of the stream.
struct Identification {
    // The tick follows the stream, so that rows fade and trains go idle as
    // they would; the window's idle timer (every 2 s) is run by hand.
    std::shared_ptr<plat::ManualClock> clock = std::make_shared<plat::ManualClock>();
    std::shared_ptr<plat::Clock> systemClock = plat::installClock(clock);
    plat::Frame frame{"Velmora Click", std::make_unique<plat::MdiClient>()};
    AutoIdWindow* window = nullptr;
    std::uint32_t sample = 0;
    int next = 0;

    Identification()
    {
        ResetAllSettings();
        frame.show(plat::ShowCommand::Normal);
        window = &frame.client().createChild<AutoIdWindow>("Automatic Identification");
        window->Trains().SetSender({});   // nobody to tell
        window->Start();
        while (sample < 5 * Rate)
            Step(true);
    }
    ~Identification()
    {
        window->Stop();
        OldClick::DeleteAll();
        plat::installClock(systemClock);
    }
    // The next click of the stream, in a train or at a scattered bearing.
    void Step(bool inTrain)
    {
        sample += Spacing;
        clock->advance(2);
        const int n = next++;
        if (n % 1000 == 0)
            window->CloseIdleTrains(5000);
        const double bearing = inTrain ? TrainBearingOf(n % Trains) : std::fmod(n * 37.3, 180.0);
        window->NewClick(AddClick(sample, bearing));
        DropOlderThan(sample);
    }
};

void BM_AutoIdNewClick(benchmark::State& state)
{
    benchapp::App();
    Identification id;
    const bool inTrain = state.range(0) != 0;
    for (auto _ : state)
        id.Step(inTrain);
    state.counters["open trains"] = OpenTrains();
    int clicks = 0;
    for (OldClick* c = OldClick::Oldest(); c; c = c->Newer())
        ++clicks;
    state.counters["history"] = clicks;
}
BENCHMARK(BM_AutoIdNewClick)->Arg(1)->Arg(0)->ArgName("in_train")->Unit(benchmark::kMicrosecond);

std::vector<std::int16_t> BurstFrames()
{
    std::vector<std::int16_t> frames(2 * 1024);
    for (int i = 0; i < 1024; ++i) {
        const double shape = std::exp(-0.00005 * (i - 500) * (i - 500));
        for (int c = 0; c < 2; ++c)
            frames[static_cast<std::size_t>(2 * i + c)] =
                static_cast<std::int16_t>(8000 * shape * std::sin(2 * std::numbers::pi * 9000 * (i - 4 * c) / 44100.0));
    }
    return frames;
}

void BM_SecondLevelTriggerSameClicks(benchmark::State& state)
{
    ResetAllSettings();
    const std::vector<std::int16_t> frames = BurstFrames();
    for (auto _ : state) {
        NewClick open;
        open.Set(frames.data(), 1000);
        auto click = open.MakeOldClick(frames.data(), static_cast<std::uint32_t>(frames.size()), 1024, 3, 1);
        benchmark::DoNotOptimize(SecondLevelTrigger(*click, false));
    }
}
BENCHMARK(BM_SecondLevelTriggerSameClicks)->Unit(benchmark::kMicrosecond);

} // namespace
