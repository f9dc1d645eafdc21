// The trigger over recordings of each kind of animal, read directly from a
// WAV file by the acquisition thread: in both trigger modes, clicks from
// every direction the array can tell apart (delays over its whole range)
// are each posted once, and the delay measured on the posted waveform is
// the click's own. Mode 2 sees each click twice, the two images up to
// twice the delay apart; mode 1 joins the two hydrophones' sounds into one
// click only when its Minimum Click Separation spans the delay.
#include "test_detection_support.h"

#include "model/ClickDelay.h"
#include "tests/support/SpeciesRecording.h"

namespace dettest {
namespace {

// Measures each posted click's delay as the main window does.
class DelayMainWindow : public DetectionMainWindow {
public:
    plat::LResult handleMessage(std::uint32_t id, plat::WParam wParam, plat::LParam lParam) override
    {
        if (id != AnalMsgNewClick)
            return DetectionMainWindow::handleMessage(id, wParam, lParam);
        std::unique_ptr<OldClick> click = TakeNewClick(lParam);
        const ClickHeader& h = click->HeaderSet(1);
        const DelayMeasure measure = MeasureDelay(*click, &g_DetectionAnalysisParams);
        // The waveform begins the pre-trigger frames before the start (the
        // section starts at the file's first frame).
        stored.push_back({std::int64_t{h.StartSample} - g_TriggerParams.preSamples, h.Samples, measure.delay});
        return 0;
    }
    std::vector<species::StoredClick> stored;
};

struct SpeciesCase {
    species::Species species;
    std::uint32_t mode;
    double separationMs;
    std::int16_t endCount;   // 0: the built-in one
};

void PrintTo(const SpeciesCase& c, std::ostream* out)
{
    *out << species::TraitsOf(c.species).name << " mode " << c.mode;
}

class TriggerSpeciesTest : public ::testing::TestWithParam<SpeciesCase> {
protected:
    void TearDown() override { ResetDetectionSettings(); }
};

TEST_P(TriggerSpeciesTest, EachClickIsPostedOnceWithItsDelay)
{
    const SpeciesCase& c = GetParam();
    ResetDetectionSettings();
    g_InputDeviceParams.triggerMethod = c.mode;
    g_OfflineAnalysisParams.maxDelayMs = static_cast<float>(c.separationMs);
    g_DetectionAnalysisParams.maxDelayMs = static_cast<float>(c.separationMs);
    if (c.endCount)
        g_TriggerParams.endCount = c.endCount;
    species::Plan plan;
    plan.separationMs = c.separationMs;
    const species::Recording recording = species::Make(c.species, plan);
    DelayMainWindow main;
    DetectInWavFile(recording.samples, recording.rate, main);
    const species::Tally tally = species::Count(recording, main.stored);
    EXPECT_EQ(main.stored.size(), recording.clicks.size()) << tally.faults;
    EXPECT_EQ(tally.once, recording.clicks.size());
    EXPECT_EQ(tally.wrongDelay, 0u);
    EXPECT_EQ(tally.strays, 0u);
}

// The built-in settings, but at 500 kHz a separation of 0.5 ms (2 ms leave
// the difference trigger no room in the maximum length, and Start refuses
// it), and in mode 1 an end count beyond the largest delay where the
// built-in one (100 frames) is shorter.
const SpeciesCase SpeciesCases[] = {
    {species::Species::SpermWhale, 1, 2.0, 0},
    {species::Species::SpermWhale, 2, 2.0, 0},
    {species::Species::Dolphin, 1, 2.0, 500},
    {species::Species::Dolphin, 2, 2.0, 0},
    {species::Species::Porpoise, 1, 0.5, 350},
    {species::Species::Porpoise, 2, 0.5, 0},
};

INSTANTIATE_TEST_SUITE_P(Species, TriggerSpeciesTest, ::testing::ValuesIn(SpeciesCases), [](const auto& info) {
    return std::string(species::TraitsOf(info.param.species).name) + "Mode" + std::to_string(info.param.mode);
});

} // namespace
} // namespace dettest
