// The bulk-analysis form's requests, answered by the real program on
// generated WAV files: read directly (code 3) and played through ALSA's null
// device (code 4); the position, the stop and the save; every file answered
// with exactly one code 5, also the ones that are skipped.
#include "AppTestSupport.h"
#include "BulkFormStandIn.h"
#include "test_end_to_end_recording.h"

#include "../platform_audio/SoundTestSupport.h"
#include "app/ExternalControl.h"
#include "app/SonadexMDIClient.h"
#include "model/OpenFileState.h"
#include "model/SectionPoint.h"
#include "model/SettingsBlocks.h"
#include "tests/support/TestWav.h"

#include <fstream>

namespace {

namespace fs = std::filesystem;

class BulkAnalysis : public AppFixture {
protected:
    void SetUp() override
    {
        soundtest::SoundConfig::get();   // ALSA's default device is the null device
        AppFixture::SetUp();
        folder_ = (home_ / "clicks").string();
        fs::create_directories(folder_);
    }
    void TearDown() override
    {
        if (g_ClickFile && app_) {
            DiscardClickFile(*app_->MDIClient());
        }
        form_.reset();
        app_.reset();
        ResetAllSettings();
        AppFixture::TearDown();
    }
    BulkFormStandIn& Start()
    {
        app_ = StartApp();
        // After the start, which reads the settings from the defaults file.
        e2e::UseDirectWavInput(home_ / "none.wav", folder_);
        answers_->clear();
        form_ = std::make_unique<BulkFormStandIn>(*app_->MDIClient());
        return *form_;
    }
    fs::path Wav(const std::string& name, double seconds, std::uint32_t clicks)
    {
        recording_ = e2e::PlanRecording(44100, static_cast<std::uint32_t>(seconds * 44100), clicks, 5003);
        e2e::WriteWav(home_ / name, recording_);
        return home_ / name;
    }
    std::size_t ClicksIn(const fs::path& clickFile) const
    {
        std::size_t clicks = 0;
        for (const auto& record : e2e::ReadRecords(clickFile))
            clicks += record.header.KindOf() == RecordKind::Click;
        return clicks;
    }
    std::vector<std::string> ClickFilesInFolder() const
    {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder_))
            names.push_back(entry.path().filename().string());
        return names;
    }

    std::unique_ptr<TSonadexApp> app_;
    std::unique_ptr<BulkFormStandIn> form_;
    e2e::Recording recording_;
    std::string folder_;
};

TEST_F(BulkAnalysis, TenthsOfSecondsDoNotWrap)
{
    struct Case {
        std::uint32_t samples, rate;
        std::int64_t tenths;
    };
    const Case cases[] = {
        {112896, 44100, 25},               // 2.56 s
        {0, 44100, 0},
        {44100, 0, 0},                      // no rate known
        {1000000000, 44100, 226757},        // a 32-bit product would wrap past 429,496,729 samples
        {4000000000u, 500000, 80000},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TenthsOfSeconds(c.samples, c.rate), c.tenths) << c.samples << " at " << c.rate;
}

// Code 3 reads the file to its end: its length in whole seconds, a click
// file under the WAV file's name with every click, saved before the one
// code 5 reaches the form; code 7 gives the section's length in tenths.
TEST_F(BulkAnalysis, FastFileIsRecordedSavedAndAnswered)
{
    BulkFormStandIn& form = Start();
    const fs::path wav = Wav("fast.wav", 10.9, 25);
    EXPECT_EQ(form.Send(BulkPosition), 0) << "no section yet";
    EXPECT_EQ(form.Analyse(BulkAnalyseFast, wav.string()), 10);
    EXPECT_TRUE(BulkRunActive());
    ASSERT_TRUE(RunUntil(*app_, [&] { return form.Finished(*app_); }, std::chrono::seconds(60)));
    EXPECT_EQ(form.finished, std::vector<plat::LParam>{BulkFileSaved});
    EXPECT_FALSE(BulkRunActive());
    EXPECT_EQ(g_InputDeviceParams.deviceType, 4u);

    const fs::path stored = fs::path(folder_) / "fast.clk";
    EXPECT_EQ(g_ClickFilePath, stored.string());
    EXPECT_FALSE(app_->MDIClient()->NewFile);
    EXPECT_EQ(ClicksIn(stored), recording_.clicks.size());
    // 480,690 frames are read in blocks of 4410: 109 whole blocks.
    EXPECT_EQ(form.Send(BulkPosition), 109);
    for (plat::WParam other : {0, 2, 8})
        EXPECT_EQ(form.Send(other), 0) << other;
    EXPECT_TRUE(Shown().empty()) << Shown().front();
}

// Code 1 stops the run and answers; the file holds what was found.
TEST_F(BulkAnalysis, StopEndsTheRunAndAnswers)
{
    BulkFormStandIn& form = Start();
    const fs::path wav = Wav("long.wav", 60, 200);
    ASSERT_EQ(form.Analyse(BulkAnalyseFast, wav.string()), 60);
    EXPECT_EQ(form.Send(BulkStop), 0);
    EXPECT_FALSE(g_DetectionThread);
    EXPECT_FALSE(BulkRunActive());
    ASSERT_TRUE(RunUntil(*app_, [&] { return form.Finished(*app_); }));
    ASSERT_FALSE(form.finished.empty());
    for (plat::LParam result : form.finished)
        EXPECT_EQ(result, BulkFileSaved);
    EXPECT_TRUE(g_ClickFile);
}

// Code 4 plays the file through the sound card: the test's device takes
// the frames at once, yet the file plays at its rate, and at its end the
// detector ends the section with "(File End)". The click file is then
// saved with every click and the form hears it once, as for code 3. A
// played file that ends in the user's own run is left to the user: no
// save, no word to the form; a file that fits in the first part of the
// buffer runs to its end as well.
TEST_F(BulkAnalysis, PlayedFileEndsWithASaveAndOneAnswer)
{
    BulkFormStandIn& form = Start();
    TSonadexMDIClient& client = *app_->MDIClient();
    g_PlaybackParams.deviceNumber =
        static_cast<std::int16_t>(soundtest::deviceNumber(plat::AudioDirection::Output, "velmora_playback"));
    const fs::path played = Wav("played.wav", 3.5, 3);
    const auto endReason = [] { return static_cast<int>(g_SectionTime.endReason); };

    EXPECT_EQ(form.Analyse(BulkAnalysePlaying, played.string()), 3);
    ASSERT_TRUE(Shown().empty()) << Shown().front();
    EXPECT_EQ(g_InputDeviceParams.deviceType, 2u);
    EXPECT_EQ(g_PlaybackParams.rate, 44100u);
    ASSERT_TRUE(g_DetectionThread);
    EXPECT_TRUE(BulkRunActive());
    ASSERT_TRUE(RunUntil(*app_, [&] { return form.Finished(*app_); }, std::chrono::seconds(30)));
    RunUntil(*app_, [] { return false; }, std::chrono::milliseconds(200));
    EXPECT_EQ(form.finished, std::vector<plat::LParam>{BulkFileSaved});
    EXPECT_FALSE(BulkRunActive());
    EXPECT_EQ(endReason(), 5);
    const fs::path stored = fs::path(folder_) / "played.clk";
    EXPECT_EQ(g_ClickFilePath, stored.string());
    EXPECT_FALSE(client.NewFile);
    EXPECT_EQ(ClicksIn(stored), recording_.clicks.size());

    client.CmFileNew();
    g_WavInputName.Clear();
    const fs::path brief = Wav("brief.wav", 1.5, 0);
    std::snprintf(g_WavInputName.name, sizeof g_WavInputName.name, "%s", brief.c_str());
    ASSERT_EQ(client.OpenWavFile(), 0);
    client.CmStart();
    ASSERT_TRUE(g_DetectionThread);
    ASSERT_TRUE(RunUntil(*app_, [&] { return app_->GetMode() == 2; }));
    ASSERT_TRUE(RunUntil(*app_, [&] { return app_->GetMode() == 1; }, std::chrono::seconds(30)));
    EXPECT_EQ(endReason(), 5);
    RunUntil(*app_, [] { return false; }, std::chrono::milliseconds(300));
    EXPECT_EQ(form.finished.size(), 1u);
    EXPECT_TRUE(client.NewFile);
    EXPECT_TRUE(Shown().empty()) << Shown().front();
}

// A file that cannot be analysed gives 0 and one code 5 with lParam 1, so
// the form moves on and can name it with the reason; none gets a click
// file, and no box holds the unattended run.
TEST_F(BulkAnalysis, FilesThatCannotBeReadAreSkipped)
{
    BulkFormStandIn& form = Start();
    std::ofstream(home_ / "x.wav") << "not a sound file\n";
    const std::vector<std::int16_t> frames(2 * 4410, 0);
    testwav::WriteWav(home_ / "rateless.wav", 44100, 2, frames);
    {
        // Bytes per second (offset 28) of 0: no length can be given.
        std::fstream patch(home_ / "rateless.wav", std::ios::binary | std::ios::in | std::ios::out);
        patch.seekp(28);
        const std::uint32_t zero = 0;
        patch.write(reinterpret_cast<const char*>(&zero), 4);
    }
    struct Case {
        const char* what;
        std::string path;
        const char* reason;   // the skip's reason; no box is shown
    };
    const Case cases[] = {
        {"not WAV", (home_ / "x.wav").string(), "not a RIFF WAVE file"},
        {"missing", (home_ / "missing.wav").string(), "cannot be opened"},
        {"too long a path", "/" + std::string(299, 'a') + ".wav", "its path is too long"},
        {"no bytes per second", (home_ / "rateless.wav").string(), "its header gives no bytes per second"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        form.finished.clear();
        answers_->clear();
        EXPECT_EQ(form.Analyse(BulkAnalyseFast, c.path), 0);
        ASSERT_TRUE(RunUntil(*app_, [&] { return !form.finished.empty(); }));
        RunUntil(*app_, [] { return false; }, std::chrono::milliseconds(100));
        EXPECT_EQ(form.finished, std::vector<plat::LParam>{BulkFileSkipped});
        EXPECT_FALSE(g_ClickFile);
        EXPECT_FALSE(g_DetectionThread);
        EXPECT_FALSE(BulkRunActive());
        EXPECT_EQ(BulkSkipReason(), c.reason);
        EXPECT_TRUE(Shown().empty()) << Shown().front();
    }
    EXPECT_TRUE(ClickFilesInFolder().empty());
}

// A file that opens but whose run cannot start (the playback device is
// missing) is skipped as well, after the start's own message.
TEST_F(BulkAnalysis, FileWhoseRunCannotStartIsSkipped)
{
    BulkFormStandIn& form = Start();
    g_PlaybackParams.deviceNumber =
        static_cast<std::int16_t>(soundtest::deviceNumber(plat::AudioDirection::Output, "velmora_missing"));
    const fs::path wav = Wav("unplayable.wav", 1.0, 1);
    EXPECT_EQ(form.Analyse(BulkAnalysePlaying, wav.string()), 0);
    ASSERT_TRUE(RunUntil(*app_, [&] { return !form.finished.empty(); }));
    RunUntil(*app_, [] { return false; }, std::chrono::milliseconds(100));
    EXPECT_EQ(form.finished, std::vector<plat::LParam>{BulkFileSkipped});
    EXPECT_FALSE(BulkRunActive());
    EXPECT_FALSE(Shown().empty());
}

} // namespace
