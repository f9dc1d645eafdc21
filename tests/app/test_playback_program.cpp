// Playback in the real program, headless: a click file recorded from a
// generated WAV file, its "&Play Click Sequence" and "Play from &WAV file"
// chosen from the Sound menu and recorded through ALSA's `file` device, and
// single clicks played when they are selected.
#include "DisplayAppFixture.h"
#include "test_end_to_end_recording.h"

#include "../platform_audio/SoundTestSupport.h"
#include "acquisition/DetectionCommand.h"
#include "app/DetectionStatusBar.h"
#include "app/RunControl.h"
#include "app/SonadexMDIClient.h"
#include "display/BearingTimeDisplay.h"
#include "display/PlaybackSamples.h"
#include "display/SingleClickPlayback.h"
#include "model/OldClick.h"
#include "model/OpenFileState.h"
#include "model/SettingsBlocks.h"
#include "model/WavHeader.h"
#include "platform/core/MessageCore.h"
#include "platform/ui/Frame.h"
#include "platform/ui/MdiChild.h"
#include "platform/ui/PaintWindow.h"
#include "platform/ui/WindowGrab.h"

#include <algorithm>
#include <cstring>

namespace {

namespace fs = std::filesystem;
using Samples = std::vector<std::int16_t>;
constexpr std::uint32_t kRate = 44100;

Samples AsSamples(const std::vector<std::uint8_t>& bytes)
{
    Samples samples(bytes.size() / 2);
    if (!samples.empty())
        std::memcpy(samples.data(), bytes.data(), samples.size() * 2);
    return samples;
}

Samples Played() { return AsSamples(soundtest::readFile(soundtest::SoundConfig::get().playbackFile())); }

class ProgramPlayback : public DisplayAppFixture {
protected:
    void SetUp() override
    {
        soundtest::SoundConfig::get();   // before the first ALSA call
        DisplayAppFixture::SetUp();
        recording_ = e2e::PlanRecording(kRate, 4 * kRate, 12, 9001);
        e2e::WriteWav(home_ / "t35.wav", recording_);
        folder_ = (home_ / "clicks").string();
    }
    void TearDown() override
    {
        if (app_) {
            if (g_ClickFile) {
                DiscardClickFile(*app_->MDIClient());
            }
            app_.reset();
        }
        DisplayAppFixture::TearDown();
    }

    // The program with the click file recorded from the WAV file open, the
    // WAV file open beside it, the bearing/time display showing the section
    // and playback going to the `file` device.
    TSonadexApp& Program()
    {
        app_ = StartApp();
        TSonadexMDIClient& client = *app_->MDIClient();
        e2e::UseDirectWavInput(home_ / "t35.wav", folder_);
        EXPECT_EQ(client.OpenWavFile(), 0);
        client.CmStart();
        EXPECT_TRUE(RunUntil(*app_, [&] { return !client.NewFile && !g_DetectionThread && app_->GetMode() == 1; },
                             std::chrono::seconds(60)));
        // Opened again, as a user opens a recorded file to listen to it.
        const std::string stored = g_ClickFilePath;
        EXPECT_TRUE(client.CloseClickFile());
        client.OpenClickFile(stored, true);
        if (!g_WavFile) {
            EXPECT_EQ(client.OpenWavFile(), 0);
        }
        if (!g_BearingDisplay)
            client.ShowBearingTimeDisplay();
        EXPECT_TRUE(RunUntil(*app_, [] { return g_BearingDisplay && OldClick::Oldest(); }));
        g_PlaybackParams = PlaybackParams{};
        g_PlaybackParams.rate = kRate;
        g_PlaybackParams.deviceNumber =
            static_cast<std::int16_t>(soundtest::deviceNumber(plat::AudioDirection::Output, "velmora_playback"));
        answers_->clear();
        return *app_;
    }
    // The stored waveform of every click of the file, by start sample.
    std::vector<std::pair<std::uint32_t, Samples>> StoredClicks() const
    {
        std::vector<std::pair<std::uint32_t, Samples>> clicks;
        for (const auto& record : e2e::ReadRecords(g_ClickFilePath))
            if (record.header.KindOf() == RecordKind::Click) {
                const std::uint32_t start = record.header.StartSample;
                clicks.emplace_back(start, AsSamples({record.payload.begin(), record.payload.end()}));
            }
        return clicks;
    }

    e2e::Recording recording_;
    std::string folder_;
    std::unique_ptr<TSonadexApp> app_;
};

// "&Play Click Sequence": the program is busy playing clicks until the
// last buffer is back, and the device gets every stored click at its time.
// "Play from &WAV file": the file's frames under the display, busy with the
// WAV mode meanwhile.
TEST_F(ProgramPlayback, SoundMenuPlaysTheClicksAndTheWavFileFrameForFrame)
{
    TSonadexApp& app = Program();
    plat::Frame& frame = *app.MainFrame();
    const auto clicks = StoredClicks();
    ASSERT_EQ(clicks.size(), recording_.clicks.size());

    // The menu's command is passed on to the display as a posted message:
    // handled alone, before the first buffer comes back.
    ASSERT_TRUE(frame.chooseCommand(150));
    plat::pumpWaitingMessages();
    EXPECT_EQ(app.GetMode(), 256);
    EXPECT_TRUE(g_BearingDisplay->Plot().Pane()->hasCaret());
    // Mid-sequence, a second in: the clicks played by then are highlighted.
    g_BearingDisplay->ShowPlaybackPosition(kRate);
    EXPECT_TRUE(plat::grabWindowToPng(g_BearingDisplay->Handle(), VELMORA_BUILD_DIR "/app_playback_caret.png"));
    ASSERT_TRUE(RunUntil(app, [&] { return app.GetMode() == 1; }, std::chrono::seconds(20)));
    EXPECT_FALSE(g_BearingDisplay->Plot().Pane()->hasCaret());

    const std::uint32_t first = clicks.front().first;
    const std::uint32_t end = clicks.back().first + static_cast<std::uint32_t>(clicks.back().second.size() / 2);
    const std::uint32_t buffers = (end - first + kRate - 1) / kRate;
    Samples expected(std::size_t{buffers} * kRate * 2, 0);
    for (const auto& [start, wave] : clicks)
        std::copy(wave.begin(), wave.end(), expected.begin() + 2 * std::ptrdiff_t(start - first));
    const Samples played = Played();
    ASSERT_EQ(played.size(), expected.size());
    EXPECT_TRUE(played == expected);

    ASSERT_TRUE(frame.chooseCommand(156));
    plat::pumpWaitingMessages();
    EXPECT_EQ(app.GetMode(), 65536);
    ASSERT_TRUE(RunUntil(app, [&] { return app.GetMode() == 1; }, std::chrono::seconds(20)));
    // The display's window reaches past the file's end: the whole file plays.
    const std::vector<std::uint8_t> wav = soundtest::readFile(home_ / "t35.wav");
    const Samples fileFrames = AsSamples({wav.begin() + 44, wav.end()});
    EXPECT_EQ(g_BearingDisplay->Plot().windowStart, 0u);
    EXPECT_TRUE(Played() == fileFrames);
}

// A selected click plays at once as one buffer: its stored frames cut to
// +-25000 (the 0 dB gain), or with the click-playback noise reduction the
// difference of the hydrophones on both channels. The main window's flag
// is set while it plays and cleared when the device reports it played.
TEST_F(ProgramPlayback, SelectedClickPlaysAtOnceAndTheMainWindowEndsIt)
{
    TSonadexApp& app = Program();
    TSonadexMDIClient& client = *app.MDIClient();
    const auto clicks = StoredClicks();
    OldClick* click = OldClick::Oldest();
    ASSERT_TRUE(click);
    const Samples& stored = clicks.front().second;
    const auto n = static_cast<std::uint32_t>(stored.size() / 2);

    for (const bool noiseReduction : {false, true}) {
        SCOPED_TRACE(noiseReduction ? "noise reduction" : "both channels");
        g_InputDeviceParams.playbackNoiseReduction = noiseReduction ? 2 : 1;
        g_OfflineAnalysisParams.maxDelayMs = 0.2f;   // a lag of 8 samples
        g_BearingDisplay->Plot().SelectClick(click, 0);
        EXPECT_TRUE(client.ClickPlaying);
        EXPECT_EQ(app.GetMode(), 1) << "a single click does not make the program busy";
        ASSERT_TRUE(RunUntil(app, [&] { return !client.ClickPlaying; }));
        EXPECT_FALSE(SingleClickDeviceOpen());

        Samples expected = stored;
        ApplyPlaybackGain(expected.data(), expected.size(), 0);
        if (noiseReduction) {
            const Samples mono = NoiseReducedDifference(expected.data(), n, 8);
            ASSERT_EQ(mono.size(), n - 8u);
            expected.clear();
            for (const std::int16_t sample : mono)
                expected.insert(expected.end(), {sample, sample});
        }
        EXPECT_TRUE(Played() == expected);
    }
    // Asked to wait, the display returns once the click has played.
    g_BearingDisplay->PlayClickedOnClick(click, true);
    EXPECT_FALSE(client.ClickPlaying);
    EXPECT_FALSE(SingleClickDeviceOpen());
    EXPECT_FALSE(Played().empty());
}

// Nothing plays: with "&Play Clicked on Clicks" off, while another click
// still plays, while a sequence plays, for a click whose record was never
// written, and when the noise reduction's lag leaves nothing of the click.
TEST_F(ProgramPlayback, SelectedClickIsNotPlayedWhenItCannotBe)
{
    TSonadexApp& app = Program();
    TSonadexMDIClient& client = *app.MDIClient();
    BearingTimeDisplay& display = *g_BearingDisplay;
    OldClick* click = OldClick::Oldest();
    ASSERT_TRUE(click);
    const auto selectQuietlyThenPlay = [&] {
        display.Plot().SelectClick(click, 0);
        const bool started = SingleClickDeviceOpen();
        RunUntil(app, [&] { return !SingleClickDeviceOpen(); });
        return started;
    };

    display.playClickedOnClicks = false;
    EXPECT_FALSE(selectQuietlyThenPlay()) << "option off";
    display.playClickedOnClicks = true;

    client.ClickPlaying = true;
    EXPECT_FALSE(selectQuietlyThenPlay()) << "another click plays";
    client.ClickPlaying = false;

    ASSERT_TRUE(app.MainFrame()->chooseCommand(150));
    plat::pumpWaitingMessages();
    ASSERT_TRUE(display.IsPlaying());
    EXPECT_FALSE(selectQuietlyThenPlay()) << "a sequence plays";
    ASSERT_TRUE(RunUntil(app, [&] { return app.GetMode() == 1; }, std::chrono::seconds(20)));

    g_InputDeviceParams.playbackNoiseReduction = 2;
    g_OfflineAnalysisParams.maxDelayMs = 1000.0f;   // a lag longer than any click
    EXPECT_FALSE(selectQuietlyThenPlay()) << "nothing left after the lag";
    EXPECT_FALSE(client.ClickPlaying);
    g_InputDeviceParams.playbackNoiseReduction = 1;

    OldClick* unwritten = OldClick::OldClickFromFile(0);
    unwritten->HeaderSet(1).StartSample = click->Header().StartSample + 1;
    unwritten->HeaderSet(1).Samples = 400;
    unwritten->LinkAsNewest();
    click = unwritten;
    EXPECT_FALSE(selectQuietlyThenPlay()) << "no record";
    delete unwritten;
    EXPECT_EQ(Shown(), std::vector<std::string>{});
}

} // namespace
