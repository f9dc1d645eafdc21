// The program run from the simulated ComputerBoards board (device 3): the
// board's known signal, a sawtooth on each channel whose wraps are steps
// the trigger takes for clicks, is recorded into a click file, one click
// for each wrap of either channel, in order, none lost; and a scan the
// library refuses, or cannot make for want of a function, is shown to the
// user with the library's own text.
#include "../acquisition/BoardSimSupport.h"
#include "AppTestSupport.h"
#include "test_end_to_end_recording.h"

#include "acquisition/AdcStatus.h"
#include "acquisition/CbLibrary.h"
#include "app/RunControl.h"
#include "app/SonadexMDIClient.h"
#include "model/OpenFileState.h"
#include "model/SettingsBlocks.h"

#include <cstdio>
#include <vector>

namespace {

struct Wrap {
    std::uint32_t frame;
    int triggers;   // the channel whose signal wraps, as a trigger bit
};

// The frames where the sawtooth of either channel (frame x 13 + channel x
// 5003 + 7, in 16 bits) wraps, in order.
std::vector<Wrap> SignalWraps(std::uint32_t frames)
{
    std::vector<Wrap> wraps;
    for (std::uint32_t n = 1; n < frames; ++n)
        for (std::uint32_t channel = 0; channel < 2; ++channel) {
            const std::uint32_t before = ((n - 1) * 13 + channel * 5003 + 7) >> 16;
            const std::uint32_t now = (n * 13 + channel * 5003 + 7) >> 16;
            if (now != before)
                wraps.push_back({n, 1 << channel});
        }
    return wraps;
}

class BoardRun : public AppFixture {
protected:
    void TearDown() override
    {
        ResetAllSettings();
        AppFixture::TearDown();
    }
    // Device 3, board 0, at 8000 Hz (the board's memory lasts 0.77 s);
    // click files in the settings folder.
    void UseBoard()
    {
        ResetAllSettings();
        g_InputDeviceParams.deviceType = 3;
        g_InputDeviceParams.deviceNumber = 0;
        g_InputDeviceParams.triggerMethod = 1;
        g_InputWaveFormat.samplesPerSec = 8000;
        std::snprintf(g_FileOptionParams.folder, sizeof g_FileOptionParams.folder, "%s", home_.c_str());
        g_OutputFolder = home_.string();
    }
    void CloseUnsaved(TSonadexMDIClient& client)
    {
        EXPECT_TRUE(DiscardClickFile(client));
    }
    boardtest::ScopedBoardSims sims_;
};

TEST_F(BoardRun, TheBoardsSignalIsRecordedIntoAClickFile)
{
    auto app = StartApp();
    TSonadexMDIClient& client = *app->MDIClient();
    UseBoard();
    answers_->clear();
    client.CmStart();
    ASSERT_TRUE(g_DetectionThread);
    ASSERT_TRUE(g_ClickFile);
    const std::string path = g_ClickFilePath;
    // Recorded until six clicks are stored, however long the busy machine
    // takes over them.
    ASSERT_TRUE(RunUntil(*app, [] { return g_FileClickCount >= 6; }, std::chrono::minutes(2)));
    client.CmStop();
    EXPECT_TRUE(RunUntil(*app, [&] { return !g_DetectionThread && g_AdcStatus == AdcIdle; }));
    EXPECT_TRUE(Shown().empty()) << ::testing::PrintToString(Shown());

    std::vector<e2e::StoredRecord> clicks;
    for (const auto& record : e2e::ReadRecords(path))
        if (record.header.KindOf() == RecordKind::Click)
            clicks.push_back(record);
    // A wrap comes every 0.63 s of either channel; the section starts later
    // than the board, so the first click gives the offset of the samples.
    ASSERT_GE(clicks.size(), 6u);
    const std::vector<Wrap> wraps = SignalWraps(200000);
    const std::uint32_t first = clicks.front().header.StartSample;
    std::size_t matched = 0;
    for (std::size_t j = 0; j + clicks.size() <= wraps.size() && matched != clicks.size(); ++j) {
        const std::int64_t offset = std::int64_t{wraps[j].frame} - first;
        matched = 0;
        while (matched < clicks.size()) {
            const ClickHeader h = clicks[matched].header;
            const std::int64_t at = std::int64_t{h.StartSample} + offset;
            const Wrap& wrap = wraps[j + matched];
            if (h.Triggers != wrap.triggers || at < wrap.frame - 2 || at > wrap.frame + 2)
                break;
            ++matched;
        }
    }
    EXPECT_EQ(matched, clicks.size()) << "each click is the next wrap of the signal";
    for (const auto& click : clicks) {
        const std::uint8_t channels = click.header.Channels;
        EXPECT_EQ(channels, 3);
    }
    CloseUnsaved(client);
}

TEST_F(BoardRun, AScanTheLibraryCannotMakeIsShownWithItsText)
{
    const struct {
        const char* folder;
        const char* failing;
        std::string shown;
    } cases[] = {
        {"full", "cbAInScan", "ComputerBoards Error|The board cannot scan at this rate."},
        {"lacking", "", "ComputerBoards Error|cbw32.dll has no function cbAInScan"},
    };
    auto app = StartApp();
    TSonadexMDIClient& client = *app->MDIClient();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.folder);
        boardtest::ScopedBoardSims sims(c.folder);
        if (*c.failing)
            sims.Set("BOARD_SIM_FAIL", c.failing);
        UseBoard();
        answers_->clear();
        client.CmStart();
        // The box may come from the acquisition thread; then time for any
        // later box to arrive.
        ASSERT_TRUE(RunUntil(*app, [&] { return !Shown().empty(); }));
        RunUntil(*app, [] { return false; }, std::chrono::milliseconds(300));
        EXPECT_EQ(Shown(), std::vector<std::string>{c.shown});
        EXPECT_FALSE(g_DetectionThread);
        EXPECT_EQ(g_AdcStatus, AdcIdle);
        EXPECT_FALSE(g_ClickFile) << "the file made for the run is gone with it";
    }
}

} // namespace
