// The program's main road, headless: a new click file, direct WAV input of
// a generated recording, Start, the run to the end of the file; then the
// click file record by record, and the same file opened and scanned again
// into the same section and clicks, shown in arranged windows.
#include "AppTestSupport.h"
#include "test_end_to_end_recording.h"

#include "acquisition/DetectionCommand.h"
#include "acquisition/windows/RealTimeAnal.h"
#include "acquisition/windows/T2Display.h"
#include "app/DetectionStatusBar.h"
#include "app/DisplayWindows.h"
#include "app/RunControl.h"
#include "app/SonadexMDIClient.h"
#include "model/ClickPoint.h"
#include "model/OpenFileState.h"
#include "model/SectionPoint.h"
#include "model/SettingsBlocks.h"
#include "model/SettingsRecord.h"
#include "platform/ui/Frame.h"
#include "platform/ui/MdiChild.h"
#include "platform/ui/StatusBar.h"

#include <algorithm>
#include <cstring>

namespace {

namespace fs = std::filesystem;

class EndToEnd : public AppFixture {
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        recording_ = e2e::PlanRecording(44100, 4 * 44100 + 777, 25, 5003);
        e2e::WriteWav(home_ / "t12.wav", recording_);
        folder_ = (home_ / "clicks").string();
    }
    void TearDown() override
    {
        ResetAllSettings();
        AppFixture::TearDown();
    }

    // Records from the WAV file to its click file, as a user would: the
    // input, Start, and the wait for the end of the file.
    void Record(TSonadexApp& app)
    {
        TSonadexMDIClient& client = *app.MDIClient();
        e2e::UseDirectWavInput(home_ / "t12.wav", folder_);
        ASSERT_EQ(client.OpenWavFile(), 0);
        client.CmStart();
        ASSERT_TRUE(g_ClickFile);
        ASSERT_TRUE(RunUntil(app, [&] { return !client.NewFile && !g_DetectionThread && app.GetMode() == 1; },
                             std::chrono::seconds(60)));
    }
    // What the detection bar's ADC gadget has shown, in order.
    static std::vector<std::string> AdcStatesShown()
    {
        return g_DetectionStatusBar ? g_DetectionStatusBar->textsShown(AdcStateGadget) : std::vector<std::string>{};
    }
    // Whether the gadget has shown "File End" and, after it, "ADC Idle".
    static bool FileEndThenIdleShown()
    {
        const std::vector<std::string> states = AdcStatesShown();
        const auto fileEnd = std::find(states.begin(), states.end(), "File End");
        return std::find(fileEnd, states.end(), "ADC Idle") != states.end();
    }

    e2e::Recording recording_;
    std::string folder_;
};

TEST_F(EndToEnd, RecordingFromAWavFileGivesOneSectionWithEveryClick)
{
    auto app = StartApp();
    TSonadexMDIClient& client = *app->MDIClient();
    Record(*app);
    // The device's states come in their own time: "File End" may be
    // replaced before anyone looks (the bar keeps it), and "ADC Idle" may
    // still be on its way when the run has ended.
    EXPECT_TRUE(RunUntil(*app, FileEndThenIdleShown))
        << testing::PrintToString(AdcStatesShown());
    // Saved at the end of the file under the WAV file's name.
    const fs::path stored = fs::path(folder_) / "t12.clk";
    EXPECT_EQ(g_ClickFilePath, stored.string());
    EXPECT_FALSE(fs::exists(folder_ + "/noname00.clk"));

    const std::vector<e2e::StoredRecord> records = e2e::ReadRecords(stored);
    ASSERT_FALSE(records.empty());
    // One section: its settings record holds the section-start blocks with
    // the WAV name, and the section time rewritten at its end.
    const e2e::StoredRecord& start = records.front();
    ASSERT_EQ(start.header.KindOf(), RecordKind::Settings);
    EXPECT_EQ(start.header.Mask(), 0x2AC07Bu);
    const std::vector<unsigned char> expected = BuildSettingsRecord(0x2AC07B);
    ASSERT_EQ(start.payload.size() + sizeof(ClickHeader), expected.size());
    // The blocks as they are now, but for the trigger block (bytes 18 to 95,
    // after the wave format), whose levels the detector adapts while it runs.
    for (std::size_t i = 0; i < start.payload.size(); ++i)
        if ((i < 18 || i >= 18 + sizeof(TriggerParams)) && start.payload[i] != expected[i + sizeof(ClickHeader)])
            ADD_FAILURE() << "byte " << i;
    const std::uint32_t processed = recording_.frames / 4410 * 4410;
    const std::uint32_t duration = g_SectionTime.durationSamples;
    const std::uint16_t reason = g_SectionTime.endReason;
    EXPECT_EQ(duration, processed);
    EXPECT_EQ(reason, 5);

    std::vector<const e2e::StoredRecord*> clicks;
    int sections = 0;
    for (const auto& record : records) {
        sections += record.header.KindOf() == RecordKind::Settings;
        if (record.header.KindOf() == RecordKind::Click)
            clicks.push_back(&record);
    }
    EXPECT_EQ(sections, 1);
    ASSERT_EQ(clicks.size(), recording_.clicks.size());
    for (std::size_t i = 0; i < clicks.size(); ++i) {
        const ClickHeader h = clicks[i]->header;
        const std::uint32_t number = h.ClickNumber, startSample = h.StartSample, samples = h.Samples;
        const int triggers = h.Triggers, channels = h.Channels, flags = h.Flags, delay = h.Delay;
        EXPECT_EQ(number, i + 1) << i;
        EXPECT_EQ(startSample, recording_.clicks[i].ExpectedStart()) << i;
        EXPECT_EQ(triggers, 3) << i;
        EXPECT_EQ(channels, 3) << i;
        EXPECT_GT(samples, 60u) << i;
        EXPECT_EQ(flags & ClickFlagUnprocessed, 0) << i;
        EXPECT_EQ(delay, recording_.clicks[i].delay) << i;
    }
    // The seek index: the first click, at its record.
    ASSERT_TRUE(g_CurrentSection);
    ASSERT_TRUE(g_CurrentSection->firstClickPoint);
    EXPECT_EQ(g_CurrentSection->firstClickPoint->fileOffset, clicks.front()->offset);
    EXPECT_EQ(g_CurrentSection->clicks, clicks.size());
    EXPECT_EQ(g_FileClickCount, clicks.size()) << "each stored click is counted once";

    // Opened again: scanned to the same section and clicks.
    ASSERT_TRUE(client.CloseClickFile());
    EXPECT_FALSE(g_ClickFile);
    EXPECT_EQ(SectionCount(), 0u);
    client.OpenClickFile(stored.string(), true);
    ASSERT_TRUE(g_ClickFile);
    EXPECT_TRUE(g_FileLocked);
    ASSERT_EQ(SectionCount(), 1u);
    EXPECT_EQ(FirstSection()->clicks, clicks.size());
    EXPECT_EQ(FirstSection()->duration, processed);
    EXPECT_EQ(FirstSection()->endReason, 5);
    EXPECT_EQ(g_FileClickCount, clicks.size());
    ASSERT_TRUE(FirstSection()->firstClickPoint);
    EXPECT_EQ(FirstSection()->firstClickPoint->fileOffset, clicks.front()->offset);
    EXPECT_TRUE(client.CloseClickFile());
}

TEST_F(EndToEnd, OpenedFileShowsArrangedWindowsThatCloseWithIt)
{
    auto app = StartApp();
    TSonadexMDIClient& client = *app->MDIClient();
    Record(*app);
    const std::string stored = g_ClickFilePath;
    ASSERT_TRUE(client.CloseClickFile());
    for (int kind = 0; kind < static_cast<int>(DisplayKind::Count); ++kind)
        EXPECT_FALSE(DisplayWindow(static_cast<DisplayKind>(kind))) << kind;

    client.OpenClickFile(stored, true);
    ASSERT_TRUE(g_ClickFile);
    plat::MdiChild* bearing = DisplayWindow(DisplayKind::BearingTime);
    plat::MdiChild* wave = DisplayWindow(DisplayKind::Waveform);
    plat::MdiChild* power = DisplayWindow(DisplayKind::PowerSpectrum);
    ASSERT_TRUE(bearing && wave && power);
    EXPECT_FALSE(DisplayWindow(DisplayKind::AutoId)) << "a locked file gets no identification window";
    const ArrangedWindows rects = ArrangeRects(client.width(), client.height(), false);
    EXPECT_EQ(bearing->width(), client.width());
    EXPECT_EQ(bearing->height(), rects.bearing.bottom);
    EXPECT_EQ(wave->width(), rects.waveform.right);
    EXPECT_EQ(power->width(), client.width() - rects.power.left);

    // Cascade, Tile and Arrange as chosen from the menu.
    plat::Frame& frame = *app->MainFrame();
    for (std::uint32_t command : {24361u, 24362u, 24367u}) {
        frame.routeCommand(command);
        app->processEvents();
    }
    EXPECT_EQ(bearing->width(), client.width());
    EXPECT_EQ(bearing->height(), rects.bearing.bottom);

    // A window the user closed is gone and made again by the next arrangement.
    wave->close();
    EXPECT_TRUE(RunUntil(*app, [] { return !DisplayWindow(DisplayKind::Waveform); }));
    client.ShowClickWaveform();
    EXPECT_TRUE(DisplayWindow(DisplayKind::Waveform));

    ASSERT_TRUE(client.CloseClickFile());
    for (int kind = 0; kind < static_cast<int>(DisplayKind::Count); ++kind)
        EXPECT_FALSE(DisplayWindow(static_cast<DisplayKind>(kind))) << kind;
    EXPECT_FALSE(g_TriggerWindow);
    EXPECT_FALSE(g_SecondLevelWindow);
    EXPECT_FALSE(g_DetectionStatusBar);
    EXPECT_TRUE(client.children().empty());
}

TEST_F(EndToEnd, StopRightAfterStartReturnsAndStopWhileIdleIsHarmless)
{
    auto app = StartApp();
    TSonadexMDIClient& client = *app->MDIClient();
    e2e::UseDirectWavInput(home_ / "t12.wav", folder_);
    client.CmStop();   // nothing runs
    client.CmStop();
    EXPECT_FALSE(g_DetectionThread);
    ASSERT_EQ(client.OpenWavFile(), 0);
    for (int run = 0; run < 3; ++run) {
        client.CmStart();
        EXPECT_TRUE(g_DetectionThread) << run;
        client.CmStop();
        EXPECT_FALSE(g_DetectionThread) << run;
        EXPECT_TRUE(RunUntil(*app, [&] { return app->GetMode() == 1; })) << run;
        // The device is at rest again before the next start.
        client.CloseWavFile();
        ASSERT_EQ(client.OpenWavFile(), 0);
    }
    ASSERT_TRUE(g_ClickFile);
    EXPECT_TRUE(DiscardClickFile(client));
}

} // namespace
