// A survey's recordings through the program as a new user runs them: the
// built-in settings, or a preset chosen from File > Restore Default
// Settings; "WAV File, no playback" chosen in Setup Input Device and the
// recording opened there; Start from the menu; the run to the file's end.
// The click file then holds each click of the recording once, with its own
// delay, whichever hydrophone heard it first and by how much.
#include "RecordingRunFixture.h"

#include "app/SonadexMDIClient.h"
#include "tests/support/TestWav.h"

namespace {

namespace fs = std::filesystem;

struct Case {
    const char* name;
    std::uint32_t preset;   // the Restore Default Settings command, or 0 for the built-in settings
    species::Species species;
    double separationMs;    // of the array that made the recording
    const char* separation; // typed on the Hydrophone page, or null to keep the settings'
};

void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

class SpeciesRecordings : public RecordingRunFixture, public ::testing::WithParamInterface<Case> {};

TEST_P(SpeciesRecordings, EachClickIsStoredOnceWithItsDelay)
{
    const Case& c = GetParam();
    species::Plan plan;
    plan.separationMs = c.separationMs;
    const species::Recording recording = species::Make(c.species, plan);
    const fs::path wav = home_ / (std::string(c.name) + ".wav");
    testwav::WriteWav(wav, recording.rate, 2, recording.samples);

    auto app = StartShownApp();
    if (c.preset)
        RestorePreset(*app, c.preset);
    if (c.separation)
        TypeSeparation(*app, c.separation);
    ChooseRecording(*app, wav);
    ASSERT_TRUE(g_WavFile);
    ASSERT_EQ(g_InputDeviceParams.deviceType, 4u);
    ASSERT_EQ(g_InputWaveFormat.samplesPerSec, recording.rate);

    // Run to the file's end, the click file then saved under the recording's name.
    ASSERT_TRUE(StartAndRunToEnd(*app, c.name)) << testing::PrintToString(Shown());
    const std::vector<species::StoredClick> clicks = StoredClicks(StoredPath(c.name));
    const species::Tally tally = species::Count(recording, clicks);
    EXPECT_EQ(clicks.size(), recording.clicks.size()) << tally.faults;
    EXPECT_EQ(tally.once, recording.clicks.size());
    EXPECT_EQ(tally.wrongDelay, 0u);
    EXPECT_EQ(tally.strays, 0u);
    EXPECT_TRUE(app->MDIClient()->CloseClickFile());
}

const Case Cases[] = {
    {"BuiltInSpermWhale", 0, species::Species::SpermWhale, 2.0, nullptr},
    {"BuiltInDolphin", 0, species::Species::Dolphin, 2.0, nullptr},
    {"SpermWhalesSpermWhale", CmRestoreSpermWhaleId, species::Species::SpermWhale, 2.0, nullptr},
    {"SpermWhalesDolphin", CmRestoreSpermWhaleId, species::Species::Dolphin, 2.0, nullptr},
    // The preset triggers on each channel apart, with a Max Length (512)
    // that holds a click of a porpoise array's separation, not of 2 ms.
    {"PorpoisePorpoise", CmRestorePorpoiseId, species::Species::Porpoise, 0.2, "0.2"},
};

INSTANTIATE_TEST_SUITE_P(Presets, SpeciesRecordings, ::testing::ValuesIn(Cases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
