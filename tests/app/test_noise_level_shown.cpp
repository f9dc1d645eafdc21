// The background noise in the detection status bar during a run with the
// "Porpoise" defaults, whose trigger works on the power scale ("Use true dB
// levels"): a 500 kHz recording of a steady tone in the trigger's band, its
// power 45 dB below full scale, shows about -45 dB, as the amplitude scale
// shows a level re full scale; the noise records keep the level as the
// detector measured it.
#include "DisplayAppFixture.h"
#include "tests/support/TestWav.h"

#include "app/DetectionStatusBar.h"
#include "app/RunControl.h"
#include "model/CommandIds.h"
#include "model/NoiseThing.h"
#include "model/OpenFileState.h"
#include "platform/ui/Frame.h"
#include "platform/ui/StatusBar.h"

#include <cmath>
#include <cstdio>
#include <numbers>

namespace {

constexpr std::uint32_t kRate = 500000;

using NoiseLevelShown = DisplayAppFixture;

TEST_F(NoiseLevelShown, ThePorpoiseDefaultsShowTheNoiseInDbReFullScale)
{
    auto app = StartApp();
    plat::Frame& frame = *app->MainFrame();
    answers_->answerBox(plat::IDYES);
    frame.updateCommands();
    ASSERT_TRUE(frame.chooseCommand(CmRestorePorpoiseId));
    ASSERT_TRUE(RunUntil(*app, [] { return g_InputWaveFormat.samplesPerSec == kRate; }));
    ASSERT_NE(g_ThresholdParams.flags & 4, 0) << "the Porpoise defaults use the power scale";

    // 6 s of a 130 kHz tone on both channels: a power of A^2 / 2 samples
    // squared, -45 dB re full scale.
    const double amplitude = std::sqrt(2.0) * 32768.0 * std::pow(10.0, -45.0 / 20.0);
    std::vector<std::int16_t> samples(2 * std::size_t{kRate * 6});
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = static_cast<std::int16_t>(
            std::lround(amplitude * std::sin(2.0 * std::numbers::pi * 130000.0 * static_cast<double>(i / 2) / kRate)));
    const std::filesystem::path wav = home_ / "tone.wav";
    testwav::WriteWav(wav, kRate, 2, samples);

    // The recording read from its file, every other Porpoise setting kept
    // but the hydrophone separation: that of a porpoise array, which its
    // Max Length holds.
    g_InputDeviceParams.deviceType = 4;
    g_OfflineAnalysisParams.maxDelayMs = 0.2f;
    const std::string folder = (home_ / "clicks").string();
    std::snprintf(g_FileOptionParams.folder, sizeof g_FileOptionParams.folder, "%s", folder.c_str());
    g_OutputFolder = folder;
    g_WavInputName.Clear();
    std::snprintf(g_WavInputName.name, sizeof g_WavInputName.name, "%s", wav.c_str());
    TSonadexMDIClient& client = *app->MDIClient();
    ASSERT_EQ(client.OpenWavFile(), 0);
    client.CmStart();

    // The level shown while the run goes on, once the background has
    // settled (the bar shows no level once the run has ended).
    std::string shown;
    int measurements = 0;
    const NoiseThing* last = nullptr;
    ASSERT_TRUE(RunUntil(*app, [&] {
        if (g_DetectionStatusBar && NoiseThing::Last() != last) {
            last = NoiseThing::Last();
            ++measurements;
        }
        if (g_DetectionStatusBar && measurements >= 2)
            shown = g_DetectionStatusBar->text(NoiseGadget);
        return shown.starts_with("Noise") || (!g_DetectionThread && app->GetMode() == 1);
    }));
    double db = 0;
    ASSERT_EQ(std::sscanf(shown.c_str(), "Noise %lf dB", &db), 1) << shown;
    EXPECT_NEAR(db, -45.0, 3.0) << shown;
    ASSERT_TRUE(RunUntil(*app, [&] { return !g_DetectionThread && app->GetMode() == 1; }));
    ASSERT_NE(NoiseThing::Last(), nullptr);
    const double stored = NoiseThing::Last()->Level();
    EXPECT_NEAR(stored, std::pow(10.0, -4.5) * std::ldexp(1.0, 30), std::pow(10.0, -4.5) * std::ldexp(1.0, 30))
        << "the record keeps the power the detector measured";
    EXPECT_TRUE(DiscardClickFile(client));
}

} // namespace
