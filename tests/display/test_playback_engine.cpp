// The playback engine of the bearing/time display, played through ALSA's
// `file` device of the test configuration: what reaches the device is
// compared frame for frame with what the clicks or the WAV file hold.
#include "../platform_audio/SoundTestSupport.h"
#include "../support/TestWav.h"
#include "../support/ModalDialogAnswer.h"
#include "BearingWindowFixture.h"

#include "display/PlaybackEngine.h"
#include "model/BinaryFile.h"
#include "model/OpenFileState.h"
#include "model/WavHeader.h"
#include "platform/core/MessageCore.h"
#include "platform/system/MessageBeep.h"

#include <QCheckBox>
#include <QDialog>
#include <QPushButton>

#include <chrono>
#include <cstring>
#include <map>

namespace disptest {
namespace {

using Samples = std::vector<std::int16_t>;
constexpr std::uint32_t kSecond = 44100;

// The values the clicks are made of, and what playback makes of them.
constexpr std::array<std::int16_t, 4> kValues{10000, 20000, -3000, 1000};

// A click's waveform: channel 0 runs through the values from `phase` on,
// channel 1 through their negatives two steps later.
Samples Wave(std::uint32_t frames, std::size_t phase)
{
    Samples wave(2u * frames);
    for (std::size_t j = 0; j < frames; ++j) {
        wave[2 * j] = kValues[(j + phase) % 4];
        wave[2 * j + 1] = static_cast<std::int16_t>(-kValues[(j + phase + 2) % 4]);
    }
    return wave;
}

Samples AsSamples(const std::vector<std::uint8_t>& bytes)
{
    Samples samples(bytes.size() / 2);
    if (!samples.empty())
        std::memcpy(samples.data(), bytes.data(), samples.size() * 2);
    return samples;
}

class PlaybackTest : public BearingWindowTest {
protected:
    void SetUp() override
    {
        soundtest::SoundConfig::get();   // before the first ALSA call
        BearingWindowTest::SetUp();
        g_PlaybackParams = PlaybackParams{};
        g_PlaybackParams.deviceNumber =
            static_cast<std::int16_t>(soundtest::deviceNumber(plat::AudioDirection::Output, "velmora_playback"));
        g_InputDeviceParams = InputDeviceParams{};
        g_DisplayParams.windowLength = 4;
        previousBeep_ = plat::installMessageBeep([this] { ++beeps_; });
    }
    void TearDown() override
    {
        CloseWindow();
        plat::installMessageBeep(previousBeep_);
        g_WavFile = nullptr;
        wav_.reset();
        g_PlaybackParams = PlaybackParams{};
        g_InputDeviceParams = InputDeviceParams{};
        g_ClickFileHeader = ClickFileHeader{};
        g_WavHeader = WavHeader{};
        BearingWindowTest::TearDown();
    }

    // A section holding clicks of the given starts, lengths and event types,
    // each with a waveform of its own; the display shows it.
    struct PlayedClick {
        std::uint32_t start;
        std::uint32_t frames;
        std::uint16_t event = 0;
        std::uint16_t flags = 0;
    };
    void ShowClicks(const std::vector<PlayedClick>& clicks)
    {
        file_->Section(10 * kSecond);
        for (std::size_t k = 0; k < clicks.size(); ++k) {
            ClickHeader header;
            header.StartSample = clicks[k].start;
            header.Samples = static_cast<std::uint16_t>(clicks[k].frames);
            header.Peak0 = header.Peak1 = 6000;
            header.EventId = clicks[k].event;
            header.EventColour = static_cast<std::uint8_t>(clicks[k].event);
            header.Flags = clicks[k].flags;
            header.FilteredAmplitude = 1000.0f;
            file_->Click(header, Wave(clicks[k].frames, k));
        }
        Show();
    }
    // Starts a playback by its command; the buffers that come back wait
    // until the messages run.
    void Start(std::uint32_t command) { plat::sendMessage(Handle(), plat::WM_COMMAND, command, 0); }
    // Runs the messages until the playback has ended.
    bool PlayedToEnd()
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (Display().IsPlaying() && std::chrono::steady_clock::now() < deadline)
            Process();
        Process();
        return !Display().IsPlaying();
    }
    static Samples Played() { return AsSamples(soundtest::readFile(soundtest::SoundConfig::get().playbackFile())); }

    // A WAV file of that many channels whose sample k of frame n is n*4+k
    // (mod 2^15), opened as the program's WAV input.
    void OpenWav(std::uint16_t channels, std::uint32_t frames)
    {
        Samples samples(std::size_t{frames} * channels);
        for (std::size_t i = 0; i < samples.size(); ++i)
            samples[i] = static_cast<std::int16_t>(((i / channels) * 4 + i % channels) % 32768);
        const auto path = home_ / "input.wav";
        testwav::WriteWav(path, kSecond, channels, samples);
        wav_ = std::make_unique<BinaryFile>(path, BinaryFile::Mode::ReadOnly);
        g_WavFile = wav_.get();
        g_WavHeader = WavHeader{};
        g_WavHeader.channels = channels;
        g_WavHeader.dataOffset = 44;
        g_InputDeviceParams.deviceType = 4;
    }
    static std::int16_t WavSample(std::int64_t frame, int channel)
    {
        return static_cast<std::int16_t>((frame * 4 + channel) % 32768);
    }

    void NewClickFile()
    {
        file_.reset();
        file_ = std::make_unique<ClickFileFixture>(home_ / "display.clk");
    }

    int beeps_ = 0;
    std::unique_ptr<BinaryFile> wav_;

private:
    std::function<void()> previousBeep_;
};

// A click sequence reaches the device as the clicks lie in time: one
// running past the end of a buffer goes on in the next without a gap, a
// later click overwrites an earlier one where they overlap, and the whole
// last click is played, also when it runs past the buffer in which it
// starts. The gain (cut to +-25000) comes before the lift of 12-bit
// recordings to full scale, which saturates.
TEST_F(PlaybackTest, ClickSequencePlaysEveryClickFrameForFrame)
{
    // What each value of the clicks becomes, per gain and bits.
    using Mapping = std::map<std::int16_t, std::int16_t>;
    const Mapping same{{10000, 10000}, {20000, 20000}, {-3000, -3000}, {1000, 1000},
                       {-10000, -10000}, {-20000, -20000}, {3000, 3000}, {-1000, -1000}};
    const Mapping gain6{{10000, 19952}, {20000, 25000}, {-3000, -5985}, {1000, 1995},
                        {-10000, -19952}, {-20000, -25000}, {3000, 5985}, {-1000, -1995}};
    const Mapping bits12{{10000, 32767}, {20000, 32767}, {-3000, -32768}, {1000, 16000},
                         {-10000, -32768}, {-20000, -32768}, {3000, 32767}, {-1000, -16000}};
    const Mapping gain6bits12{{10000, 32767}, {20000, 32767}, {-3000, -32768}, {1000, 31920},
                              {-10000, -32768}, {-20000, -32768}, {3000, 32767}, {-1000, -31920}};
    const std::vector<PlayedClick> spanning{
        {1000, 200}, {1000 + 39690, 8820}, {1000 + 39790, 300}, {1000 + 110000, 200}};
    const std::vector<PlayedClick> tailInNextBuffer{{1000, 200}, {1000 + 39690, 8820}};
    const struct {
        const char* name;
        const std::vector<PlayedClick>& clicks;
        std::int16_t gain;
        std::int16_t bits;
        const Mapping& mapping;
        std::uint32_t buffers;
    } cases[] = {
        {"2.5 s at 0 dB", spanning, 0, 16, same, 3},
        {"+6 dB", spanning, 6, 16, gain6, 3},
        {"12 bits", spanning, 0, 12, bits12, 3},
        {"12 bits at +6 dB", spanning, 6, 12, gain6bits12, 3},
        {"tail of the last click", tailInNextBuffer, 0, 16, same, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        g_PlaybackParams.rate = kSecond;
        g_PlaybackParams.gain = c.gain;
        ShowClicks(c.clicks);
        g_InputDeviceParams.bits = c.bits;

        Start(150);
        EXPECT_TRUE(Display().IsPlaying());
        ASSERT_TRUE(PlayedToEnd());

        Samples expected(std::size_t{c.buffers} * kSecond * 2, 0);
        const std::uint32_t playStart = c.clicks.front().start;
        for (std::size_t k = 0; k < c.clicks.size(); ++k) {
            const Samples wave = Wave(c.clicks[k].frames, k);
            std::copy(wave.begin(), wave.end(), expected.begin() + 2 * (c.clicks[k].start - playStart));
        }
        for (std::int16_t& sample : expected)
            if (sample != 0)
                sample = c.mapping.at(sample);
        const Samples played = Played();
        ASSERT_EQ(played.size(), expected.size());
        EXPECT_TRUE(played == expected);
        CloseWindow();
        OldClick::DeleteAll();
        NewClickFile();
    }
}

// A WAV section plays two channels of the file's frames under the display:
// a mono file the same signal on both, a four-channel file the two chosen
// channels; a click file of format version 4 starts half a second later.
TEST_F(PlaybackTest, WavSectionPlaysTheChosenChannelsFrameForFrame)
{
    const struct {
        const char* name;
        std::uint16_t channels;
        std::int8_t first, second;
        std::int8_t version;
        std::int16_t gain;
    } cases[] = {
        {"stereo", 2, 0, 1, 5, 0},
        {"mono", 1, 0, 1, 5, 0},
        {"four channels, 2 and 3", 4, 2, 3, 5, 0},
        {"version 4", 2, 0, 1, 4, 0},
        {"+6 dB", 2, 0, 1, 5, 6},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        g_PlaybackParams.rate = kSecond;
        g_PlaybackParams.gain = c.gain;
        ShowClicks({{1000, 200}});
        OpenWav(c.channels, 6 * kSecond);
        g_InputDeviceParams.channel0 = c.first;
        g_InputDeviceParams.channel1 = c.second;
        g_ClickFileHeader.formatVersion = c.version;

        Start(156);
        EXPECT_TRUE(Display().IsPlaying());
        ASSERT_TRUE(PlayedToEnd());

        const std::int64_t from = Plot().windowStart;
        const std::int64_t to = Plot().windowEnd;
        const std::int64_t shift = c.version < 5 ? kSecond / 2 : 0;
        const int left = c.channels == 1 ? 0 : c.first;
        const int right = c.channels == 1 ? 0 : c.second;
        const float factor = c.gain ? 1.99526238f : 1.0f;
        const auto scaled = [&](std::int16_t v) {
            return c.gain ? static_cast<std::int16_t>(std::clamp(v * factor, -25000.0f, 25000.0f)) : v;
        };
        Samples expected;
        for (std::int64_t n = from + shift; n < to + shift; ++n) {
            expected.push_back(scaled(WavSample(n, left)));
            expected.push_back(scaled(WavSample(n, right)));
        }
        const Samples played = Played();
        ASSERT_EQ(played.size(), expected.size());
        EXPECT_TRUE(played == expected);
        CloseWindow();
        g_WavFile = nullptr;
        OldClick::DeleteAll();
        NewClickFile();
    }
}

// A WAV section that lies past the end of the file has nothing to play:
// the start fails with a beep, nothing is queued and no caret runs.
TEST_F(PlaybackTest, WavSectionPastTheEndOfTheFileFailsToStart)
{
    g_PlaybackParams.rate = kSecond;
    ShowClicks({{1000, 200}});
    OpenWav(2, kSecond);
    g_InputDeviceParams.wavStartSeconds = 30.0f;
    Command(156);
    EXPECT_FALSE(Display().IsPlaying());
    EXPECT_EQ(beeps_, 1);
    EXPECT_FALSE(Pane().hasCaret());
}

// Without WAV input, or without its file, a WAV section is not played.
TEST_F(PlaybackTest, WavSectionNeedsWavInputAndItsFile)
{
    g_PlaybackParams.rate = kSecond;
    ShowClicks({{1000, 200}});
    Command(156);
    EXPECT_EQ(beeps_, 1);
    g_InputDeviceParams.deviceType = 4;
    Command(156);
    EXPECT_EQ(beeps_, 2);
    EXPECT_FALSE(Display().IsPlaying());
    ASSERT_EQ(answers_->shown().size(), 1u);
    EXPECT_EQ(answers_->shown()[0].text, "For full waveform playback, the original WAV file must be opened");
}

// The caret starts at the first played click, moves on timer 1 with the
// frames played (at the recording's rate, whatever the playback rate) and
// goes when the playback ends; the clicks played by then are highlighted.
TEST_F(PlaybackTest, CaretFollowsThePlaybackOnTimerOne)
{
    g_PlaybackParams.rate = kSecond / 2;
    ShowClicks({{kSecond, 200}, {kSecond + 4410, 200}, {kSecond + 88200, 200}});
    const std::vector<OldClick*> clicks = Clicks();
    Start(150);
    ASSERT_TRUE(Display().IsPlaying());
    const int x0 = static_cast<int>(std::trunc(Plot().SampleToX(kSecond)));
    EXPECT_EQ(Display().CaretX(0), x0);
    // At 40 pixels a second, half a second of the recording is 20 pixels.
    const float pixelsPerSecond = std::exchange(Plot().pixelsPerSecond, 40.0f);
    EXPECT_EQ(Display().CaretX(22050), x0 + 20);
    Plot().pixelsPerSecond = pixelsPerSecond;
    EXPECT_TRUE(Pane().hasCaret());

    // The timer message itself, before the buffers come back.
    plat::sendMessage(Handle(), plat::WM_TIMER, 1, 0);
    EXPECT_GE(Pane().caretPosition().x, x0);
    Display().ShowPlaybackPosition(4410);
    EXPECT_EQ(Pane().caretPosition().x, Display().CaretX(4410));
    EXPECT_EQ(Plot().HighlightedClick(), clicks[1]);
    ASSERT_TRUE(PlayedToEnd());
    EXPECT_FALSE(Pane().hasCaret());
}

// A click deleted while it is the next to be played or highlighted hands
// its place to the next newer click.
TEST_F(PlaybackTest, DeletedClickHandsTheCursorsOn)
{
    g_PlaybackParams.rate = kSecond;
    ShowClicks({{1000, 200}, {1000 + 2 * kSecond + 10, 200}, {1000 + 2 * kSecond + 500, 200}});
    std::vector<OldClick*> clicks = Clicks();
    Start(150);
    ASSERT_TRUE(Display().IsPlaying());
    delete clicks[1];
    Display().ShowPlaybackPosition(10 * kSecond);
    EXPECT_EQ(Plot().HighlightedClick(), clicks[2]);
    ASSERT_TRUE(PlayedToEnd());
    // The deleted click's place is silent; the third click is there.
    const Samples played = Played();
    ASSERT_EQ(played.size(), std::size_t{3} * kSecond * 2);
    EXPECT_EQ(played[2 * (2 * kSecond + 10)], 0);
    EXPECT_NE(played[2 * (2 * kSecond + 500)], 0);
}

// Stop ends a long sequence early: the buffers come back unfilled.
TEST_F(PlaybackTest, StopEndsThePlayback)
{
    g_PlaybackParams.rate = kSecond;
    ShowClicks({{1000, 200}, {1000 + 3 * kSecond, 200}});
    Start(150);
    ASSERT_TRUE(Display().IsPlaying());
    Display().StopPlayback();
    ASSERT_TRUE(PlayedToEnd());
    EXPECT_LT(Played().size(), std::size_t{4} * kSecond * 2);
    // Command 84, the stop of the off-line train identification, stops it too.
    Start(150);
    ASSERT_TRUE(Display().IsPlaying());
    Command(84);
    ASSERT_TRUE(PlayedToEnd());
    EXPECT_LT(Played().size(), std::size_t{4} * kSecond * 2);
}

// "&Play Whale(s)" plays the selected click's event type from that click
// on (every type when it has none); echoes only "With &Echos".
TEST_F(PlaybackTest, PlayWhaleChoosesTheSelectedClicksType)
{
    g_PlaybackParams.rate = kSecond;
    const std::uint16_t echo = ClickFlagEcho;
    ShowClicks({{1000, 200, 3}, {5000, 200, 3}, {9000, 200, 3, echo}, {13000, 200, 4}, {17000, 200, 0}});
    const std::vector<OldClick*> c = Clicks();
    const struct {
        std::uint32_t command;
        std::size_t selected;
        std::array<bool, 5> played;
    } cases[] = {
        {1501, 1, {true, true, false, false, false}},
        {1502, 1, {true, true, true, false, false}},
        {1501, 4, {true, true, false, true, true}},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.command);
        Plot().SelectClick(c[row.selected], 0xFF);
        Start(row.command);
        ASSERT_TRUE(Display().IsPlaying());
        for (std::size_t k = 0; k < c.size(); ++k)
            EXPECT_EQ(Display().IsClickPlayed(c[k]), row.played[k]) << k;
        Display().StopPlayback();
        ASSERT_TRUE(PlayedToEnd());
    }
}

// Command 151 edits the display's selection with "Select Whales for
// Playback", and a click sequence then plays the whales chosen there.
TEST_F(PlaybackTest, WhaleSelectionChoosesTheClicksOfASequence)
{
    g_PlaybackParams.rate = kSecond;
    ShowClicks({{1000, 200, 5}, {5000, 200, 3}, {9000, 200, 5}});
    ModalDialogAnswer<QDialog> answer([](QDialog& dialog) {
        for (QCheckBox* box : dialog.findChildren<QCheckBox*>()) {
            if (box->text() == "All whales")
                box->setChecked(false);
            if (box->text() == "Whale 5")
                box->setChecked(true);
        }
        for (QPushButton* button : dialog.findChildren<QPushButton*>())
            if (button->text() == "OK")
                return button->click();
    });
    Command(151);
    EXPECT_EQ(Value(Display().playSelection.playAllWhales), 0);
    EXPECT_EQ(Value(Display().playSelection.eventTypes[4]), 1);

    const std::vector<OldClick*> c = Clicks();
    Start(150);
    ASSERT_TRUE(Display().IsPlaying());
    EXPECT_TRUE(Display().IsClickPlayed(c[0]));
    EXPECT_FALSE(Display().IsClickPlayed(c[1]));
    EXPECT_TRUE(Display().IsClickPlayed(c[2]));
    ASSERT_TRUE(PlayedToEnd());
}

// A stored rate no card plays is refused before any buffer is made for
// it: the playback runs at 44100 Hz, which is kept.
TEST_F(PlaybackTest, RateBeyondAnyCardFallsBackTo44100)
{
    ShowClicks({{1000, 200}});
    g_PlaybackParams.rate = 4000000000u;
    Start(150);
    EXPECT_TRUE(Display().IsPlaying());
    EXPECT_EQ(Value(g_PlaybackParams.rate), 44100u);
    ASSERT_TRUE(PlayedToEnd());
    EXPECT_EQ(Played().size(), std::size_t{kSecond} * 2);
}

// A device that opens at no rate: "Playback Error" with the sound system's
// text, nothing plays, and the rate stays 44100 Hz.
TEST_F(PlaybackTest, DeviceThatDoesNotOpenShowsPlaybackError)
{
    g_PlaybackParams.rate = 96000;
    ShowClicks({{1000, 200}});
    g_PlaybackParams.rate = 96000;
    g_PlaybackParams.deviceNumber =
        static_cast<std::int16_t>(soundtest::deviceNumber(plat::AudioDirection::Output, "velmora_missing"));
    Command(150);
    EXPECT_FALSE(Display().IsPlaying());
    EXPECT_EQ(Value(g_PlaybackParams.rate), 44100u);
    ASSERT_EQ(answers_->shown().size(), 1u);
    EXPECT_EQ(answers_->shown()[0].caption, "Playback Error");
    EXPECT_FALSE(answers_->shown()[0].text.empty());
}

} // namespace
} // namespace disptest
