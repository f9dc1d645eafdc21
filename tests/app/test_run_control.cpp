// Run control and the road of one click: the start-up handshake with a
// scripted acquisition, the roll-over period, and the numbering, seek index
// and section checks of every stored click.
#include "AppTestSupport.h"
#include "../platform_audio/SoundTestSupport.h"

#include "acquisition/DetectionCommand.h"
#include "app/DetectorMessages.h"
#include "app/RunControl.h"
#include "app/SonadexMDIClient.h"
#include "model/ClickPoint.h"
#include "model/NewClick.h"
#include "model/OldClick.h"
#include "model/OpenFileState.h"
#include "model/SectionPoint.h"
#include "model/SettingsBlocks.h"
#include "tests/support/TestWav.h"

#include <deque>

namespace {

// An acquisition that answers queries from a script (the last answer
// repeats) and counts what it is told; from query `failAt` on (0: never)
// its driver has shown one failure.
struct ScriptedAdc {
    std::deque<std::uint32_t> answers;
    int failAt = 0;
    int queries = 0, starts = 0, stops = 0, sleeps = 0;
    std::uint32_t sleptMs = 0;
    AdcHandshake Handshake()
    {
        return {[this] {
                    ++queries;
                    const std::uint32_t a = answers.front();
                    if (answers.size() > 1)
                        answers.pop_front();
                    return a;
                },
                [this] { ++starts; }, [this] { ++stops; },
                [this](std::uint32_t ms) {
                    ++sleeps;
                    sleptMs += ms;
                },
                [this] { return failAt != 0 && queries >= failAt ? 1u : 0u; },
                {}};
    }
};

TEST(RunControlHandshake, StartPollsAsLongAsTheDeviceNeeds)
{
    auto answers = std::make_shared<plat::ScriptedAnswers>();
    auto previous = plat::installUiServices(answers);
    const std::vector<std::string> cantStart = {"Can't start click detection since ADC is in mode 2"};
    // Scripts of `n` answers of 2 (starting) and then the rest.
    const auto starting = [](int n, std::initializer_list<std::uint32_t> rest) {
        std::deque<std::uint32_t> script(static_cast<std::size_t>(n), 2u);
        script.insert(script.end(), rest);
        return script;
    };
    constexpr int first = StartPolls::FirstPass, second = StartPolls::SecondPass;
    const struct {
        const char* name;
        std::deque<std::uint32_t> script;
        int failAt;
        bool runs;
        int queries, starts, stops;
        std::vector<std::string> boxes;
    } cases[] = {
        {"at once", {1}, 0, true, 1, 1, 0, {}},
        {"within the first pass", {2, 2, 2, 1}, 0, true, 4, 1, 0, {}},
        // The first pass, then a second pass whose running answer is confirmed.
        {"in the second pass", starting(first + 1, {1, 1}), 0, true, first + 3, 2, 0, {}},
        // A running answer that is not confirmed starts the second pass again.
        {"falls back once", starting(first, {1, 0, 1, 1}), 0, true, first + 4, 3, 0, {}},
        {"never", {2}, 0, false, first + second, 2, 1, cantStart},
        // Idle before the start is taken is no failure.
        {"idle before starting", {0, 0, 2, 1}, 0, true, 4, 1, 0, {}},
        // The driver gave up and showed why: no second start, no box here.
        {"driver failed", {0, 2, 0}, 3, false, 3, 1, 1, {}},
        {"driver failed in the second pass", starting(first + 1, {0}), first + 2, false, first + 2, 2, 1, {}},
        // A failure shown while the device goes on to run is no reason to stop.
        {"driver failed and still runs", {2, 1}, 1, true, 2, 1, 0, {}},
        // Idle without a failure shown: the run control's own box.
        {"idle without a failure shown", {0}, 0, false, first + second, 2, 1, {"Can't start click detection since ADC is in mode 0"}},
    };
    for (const auto& c : cases) {
        ScriptedAdc adc;
        adc.answers = c.script;
        adc.failAt = c.failAt;
        answers->clear();
        EXPECT_EQ(WaitForAdcRunning(adc.Handshake(), true, 0), c.runs) << c.name;
        EXPECT_EQ(adc.queries, c.queries) << c.name;
        EXPECT_EQ(adc.starts, c.starts) << c.name;
        EXPECT_EQ(adc.stops, c.stops) << c.name;
        // As long as ever before the box: 72 polls 50 ms apart.
        if (!c.runs && !c.boxes.empty()) {
            EXPECT_EQ(adc.sleptMs, 72u * 50u) << c.name;
        }
        std::vector<std::string> shown;
        for (const auto& box : answers->shown())
            shown.push_back(box.text);
        EXPECT_EQ(shown, c.boxes) << c.name;
    }
    // The remote start polls without starting.
    ScriptedAdc remote;
    remote.answers = {0, 0, 1};
    EXPECT_TRUE(WaitForAdcRunning(remote.Handshake(), false, 0));
    EXPECT_EQ(remote.starts, 0);

    ScriptedAdc stopping;
    stopping.answers = {3, 3, 0};
    EXPECT_TRUE(WaitForAdcIdle(stopping.Handshake(), 0));
    stopping.answers = {3};
    answers->clear();
    EXPECT_FALSE(WaitForAdcIdle(stopping.Handshake(), 0));
    ASSERT_EQ(answers->shown().size(), 1u);
    EXPECT_EQ(answers->shown()[0].text, "Can't stop sound card");
    plat::installUiServices(previous);
}

// A Stop waits for the device in short steps: it returns as soon as the
// device is idle, and gives up after as long as ever.
TEST(RunControlHandshake, StopReturnsSoonAfterTheDeviceIsIdle)
{
    auto answers = std::make_shared<plat::ScriptedAnswers>();
    auto previous = plat::installUiServices(answers);
    const struct {
        std::deque<std::uint32_t> script;
        bool idle;
        std::uint32_t leastMs, mostMs;
    } cases[] = {
        {{0}, true, 0, 0},
        {{3, 0}, true, 1, 20},
        {{3, 3, 3, 0}, true, 3, 60},
        {{3}, false, 5000, 6000},
    };
    for (const auto& c : cases) {
        ScriptedAdc adc;
        adc.answers = c.script;
        answers->clear();
        EXPECT_EQ(WaitForAdcIdle(adc.Handshake(), 0), c.idle) << c.script.size();
        EXPECT_GE(adc.sleptMs, c.leastMs) << c.script.size();
        EXPECT_LE(adc.sleptMs, c.mostMs) << c.script.size();
        EXPECT_EQ(answers->shown().size(), c.idle ? 0u : 1u) << c.script.size();
    }
    plat::installUiServices(previous);
}

TEST(RunControlHandshake, RolloverPeriodInWholeSeconds)
{
    EXPECT_EQ(RolloverMs(0.5f), 1800000u);
    EXPECT_EQ(RolloverMs(1.0f), 3600000u);
    EXPECT_EQ(RolloverMs(0.0001f), 0u);
    EXPECT_EQ(RolloverMs(0.00042f), 1000u);
}

using RunControlStart = AppFixture;

// Start with a sound device that cannot be opened, for recording (device 1)
// and for playing a WAV file (device 2): the one box says which device and
// why, and the start is not tried again.
TEST_F(RunControlStart, ASoundDeviceThatCannotBeOpenedShowsOneBoxNamingIt)
{
    soundtest::SoundConfig::get();
    const std::string missing = "There is no sound device with this number or name: \"velmora_missing\" (ALSA: ";
    const struct {
        std::uint32_t device;
        std::string begins;
    } cases[] = {
        {1, "Sound Card Error|" + missing},
        {2, "Error starting Soundcard|" + missing},
    };
    auto app = StartApp();
    TSonadexMDIClient& client = *app->MDIClient();
    testwav::WriteSilentWav(home_ / "quiet.wav", 44100, 2, 44100);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.device);
        std::snprintf(g_FileOptionParams.folder, sizeof g_FileOptionParams.folder, "%s", home_.c_str());
        g_OutputFolder = home_.string();
        g_InputDeviceParams.deviceType = c.device;
        g_InputDeviceParams.deviceNumber =
            static_cast<std::uint32_t>(soundtest::deviceNumber(plat::AudioDirection::Input, "velmora_missing"));
        g_PlaybackParams.deviceNumber =
            static_cast<std::int16_t>(soundtest::deviceNumber(plat::AudioDirection::Output, "velmora_missing"));
        if (c.device == 2) {
            g_WavInputName.Clear();
            std::snprintf(g_WavInputName.name, sizeof g_WavInputName.name, "%s", (home_ / "quiet.wav").c_str());
            ASSERT_EQ(client.OpenWavFile(), 0);
        }
        answers_->clear();
        client.CmStart();
        // The box may come from the acquisition thread; then time for any
        // later box to arrive.
        ASSERT_TRUE(RunUntil(*app, [&] { return !Shown().empty(); }));
        RunUntil(*app, [] { return false; }, std::chrono::milliseconds(500));
        const std::vector<std::string> shown = Shown();
        ASSERT_EQ(shown.size(), 1u) << ::testing::PrintToString(shown);
        EXPECT_TRUE(shown[0].starts_with(c.begins)) << shown[0];
        EXPECT_FALSE(g_DetectionThread);
        // The file made for the run that did not start is gone again.
        EXPECT_FALSE(g_ClickFile);
        EXPECT_FALSE(std::filesystem::exists(home_ / "noname00.clk"));

        client.CloseWavFile();
        ResetAllSettings();
    }
}

// Start with the built-in difference trigger on a 500 kHz recording: its
// 2 ms hydrophone separation leaves no room for a click in the maximum
// length, so the start is refused with one box naming both settings and the
// rate, and no detection runs.
TEST_F(RunControlStart, ADifferenceTriggerWithNoRoomForAClickIsRefused)
{
    auto app = StartApp();
    TSonadexMDIClient& client = *app->MDIClient();
    testwav::WriteSilentWav(home_ / "porpoise.wav", 500000, 2, 50000);
    std::snprintf(g_FileOptionParams.folder, sizeof g_FileOptionParams.folder, "%s", home_.c_str());
    g_OutputFolder = home_.string();
    g_InputDeviceParams.deviceType = 4;
    g_WavInputName.Clear();
    std::snprintf(g_WavInputName.name, sizeof g_WavInputName.name, "%s", (home_ / "porpoise.wav").c_str());
    ASSERT_EQ(client.OpenWavFile(), 0);
    answers_->clear();
    client.CmStart();
    RunUntil(*app, [] { return false; }, std::chrono::milliseconds(200));
    const std::vector<std::string> shown = Shown();
    ASSERT_EQ(shown.size(), 1u) << ::testing::PrintToString(shown);
    EXPECT_NE(shown[0].find("Hydrophone Separation of 2 ms is 1000 samples at 500000 Hz"), std::string::npos) << shown[0];
    EXPECT_NE(shown[0].find("Max Length of 1024 samples"), std::string::npos) << shown[0];
    EXPECT_FALSE(g_DetectionThread);
    EXPECT_FALSE(g_ClickFile) << "refused before a file is made";
    EXPECT_FALSE(std::filesystem::exists(home_ / "noname00.clk"));

    client.CloseWavFile();
    ResetAllSettings();
}

// A Start refused for want of a WAV file leaves no file behind; the folder
// of the new file's temporary name is made when it is missing.
TEST_F(RunControlStart, ARefusedStartLeavesNoFileAndAMissingFolderIsMade)
{
    auto app = StartApp();
    TSonadexMDIClient& client = *app->MDIClient();
    const std::filesystem::path folder = home_ / "clicks", temporary = home_ / "new" / "clicks";
    std::filesystem::create_directories(folder);
    std::snprintf(g_FileOptionParams.folder, sizeof g_FileOptionParams.folder, "%s", folder.c_str());
    g_OutputFolder = temporary.string();
    g_InputDeviceParams.deviceType = 2;
    answers_->clear();
    client.CmStart();
    EXPECT_EQ(Shown(), std::vector<std::string>{"Velmora Click|No Wav file"});
    EXPECT_FALSE(g_ClickFile);
    for (const auto& place : {folder, temporary})
        EXPECT_FALSE(std::filesystem::exists(place / "noname00.clk")) << place;

    answers_->clear();
    client.CmFileNew();
    ASSERT_TRUE(g_ClickFile) << ::testing::PrintToString(Shown());
    EXPECT_EQ(g_ClickFilePath, (temporary / "noname00.clk").string());
    EXPECT_TRUE(Shown().empty()) << ::testing::PrintToString(Shown());
    EXPECT_TRUE(client.CloseClickFile());
    ResetAllSettings();
}

std::unique_ptr<OldClick> PlainClick(std::uint32_t start)
{
    std::vector<std::int16_t> ring(2 * 32);
    for (std::size_t i = 0; i < ring.size(); ++i)
        ring[i] = static_cast<std::int16_t>(i % 2 ? 3000 - 90 * i : 2500 - 70 * i);
    NewClick open;
    open.Set(ring.data(), start);
    return open.MakeOldClick(ring.data(), static_cast<std::uint32_t>(ring.size()), 32, 3, 0);
}

using ClickRoad = AppFixture;

TEST_F(ClickRoad, EveryClickNumberedIndexedAndStored)
{
    auto app = StartApp();
    TSonadexMDIClient& client = *app->MDIClient();
    std::snprintf(g_FileOptionParams.folder, sizeof g_FileOptionParams.folder, "%s", home_.c_str());
    g_OutputFolder = home_.string();
    client.CmFileNew();
    ASSERT_TRUE(g_ClickFile);

    answers_->clear();
    EXPECT_FALSE(StoreNewClick(PlainClick(100)));
    EXPECT_EQ(Shown(), std::vector<std::string>{"Velmora Click|No section"});
    client.StartSection();

    // With the backlog flag every click is stored unmeasured, marked so.
    g_FastStore = 1;
    std::vector<std::uint64_t> offsets;
    for (std::uint32_t i = 0; i < 1200; ++i) {
        ASSERT_TRUE(StoreNewClick(PlainClick(1000 + 40 * i)));
        offsets.push_back(OldClick::Newest()->FileOffset());
        EXPECT_EQ(OldClick::Newest()->Number(), static_cast<std::int32_t>(i + 1));
    }
    EXPECT_TRUE(OldClick::Newest()->TestFlag(ClickFlagUnprocessed));
    std::vector<std::uint64_t> seek;
    for (ClickPoint* p = g_CurrentSection->firstClickPoint; p; p = ClickPoint::Next(p))
        seek.push_back(p->fileOffset);
    EXPECT_EQ(seek, (std::vector<std::uint64_t>{offsets[0], offsets[500], offsets[1000]}));
    EXPECT_EQ(g_CurrentSection->clicks, 1200u);

    // The 65,537th click: 1 in its 16-bit header field, 65,537 in full.
    g_CurrentSection->clicks = 65536;
    ASSERT_TRUE(StoreNewClick(PlainClick(90000)));
    const std::uint16_t headerNumber = OldClick::Newest()->HeaderSet(1).ClickNumber;
    EXPECT_EQ(headerNumber, 1);
    EXPECT_EQ(OldClick::Newest()->RawNumber(), 65537);
    g_FastStore = 0;

    EXPECT_TRUE(DiscardClickFile(client));
    ResetAllSettings();
}

} // namespace
