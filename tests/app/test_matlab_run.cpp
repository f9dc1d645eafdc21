// A run of the program with a user's Matlab classifier: scheme 2 with
// real-time classification, direct WAV input (device 4) of a generated
// recording, and the classifier running on the program's own Octave
// engine; every stored click carries the code the classifier gave its
// waveform.
#include "AppTestSupport.h"
#include "test_end_to_end_recording.h"

#include "app/RunControl.h"
#include "app/SonadexMDIClient.h"
#include "identification/IdentificationStart.h"
#include "model/ClickTypeServices.h"
#include "model/IdentificationServices.h"
#include "model/OpenFileState.h"
#include "model/SettingsBlocks.h"
#include "tests/identification/MatlabTestSupport.h"

#include <cstring>

namespace {

namespace fs = std::filesystem;

class MatlabRun : public AppFixture {
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        InstallIdentification();
    }
    void TearDown() override
    {
        installClickTypeServices(nullptr);
        installIdentificationServices(nullptr);
        AppFixture::TearDown();
    }
};

TEST_F(MatlabRun, EveryStoredClickCarriesTheCodeTheClassifierGaveIt)
{
    ASSERT_TRUE(matlabtest::OctaveInstalled()) << matlabtest::kOctaveMissing;
    const e2e::Recording recording = e2e::PlanRecording(44100, 4 * 44100 + 777, 25, 5003);
    e2e::WriteWav(home_ / "whales.wav", recording);
    const std::string folder = (home_ / "clicks").string();
    matlabtest::OctaveMatlab octave;
    matlabtest::MatlabSettings settings(matlabtest::kFixtureClassifier.string());
    {
        auto app = StartApp();
        TSonadexMDIClient& client = *app->MDIClient();
        answers_->clear();   // the new defaults file
        e2e::UseDirectWavInput(home_ / "whales.wav", folder);
        g_TriggerParams.classifyNewClicks = 1;
        ASSERT_EQ(client.OpenWavFile(), 0);
        client.CmStart();
        ASSERT_TRUE(g_ClickFile);
        ASSERT_TRUE(RunUntil(*app, [&] { return !client.NewFile && !g_DetectionThread && app->GetMode() == 1; },
                             std::chrono::seconds(120)));
        EXPECT_EQ(g_MatlabIdCommand, "clickType = clickClasses('ANAL', clickWave)");
    }
    g_TriggerParams.classifyNewClicks = 0;

    std::size_t clicks = 0;
    for (const e2e::StoredRecord& record : e2e::ReadRecords(fs::path(folder) / "whales.clk")) {
        if (record.header.KindOf() != RecordKind::Click)
            continue;
        ++clicks;
        std::vector<std::int16_t> frames(record.payload.size() / 2);
        std::memcpy(frames.data(), record.payload.data(), frames.size() * 2);
        const int type = record.header.Type, flags = record.header.Flags;
        EXPECT_EQ(flags & ClickFlagUnprocessed, 0) << clicks;
        EXPECT_EQ(type, matlabtest::FixtureClassifierType(frames)) << clicks;
    }
    EXPECT_EQ(clicks, recording.clicks.size());
    EXPECT_EQ(Shown(), std::vector<std::string>{});
}

} // namespace
