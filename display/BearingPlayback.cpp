// The display's playback: click sequences and WAV sections through the
// playback engine (PlaybackEngine.h), the caret that follows them on timer
// 1, and a click played at once when it is clicked on.
#include "display/BearingTimeDisplay.h"

#include "model/ApplicationMode.h"
#include "display/BearingTimeWindow.h"
#include "display/PlaySelDialog.h"
#include "display/PlaybackEngine.h"
#include "display/PlaybackSettings.h"
#include "display/SingleClickPlayback.h"
#include "display/Zoom.h"
#include "model/BinaryFile.h"
#include "model/OldClick.h"
#include "model/OpenFileState.h"
#include "model/SettingsAccessors.h"
#include "model/SettingsBlocks.h"
#include "model/WavHeader.h"
#include "platform/core/MessageCore.h"
#include "platform/core/Seams.h"
#include "platform/system/MessageBeep.h"
#include "platform/ui/MdiChild.h"
#include "platform/ui/PaintWindow.h"
#include "session/ProgramShell.h"

#include <cmath>

namespace {

constexpr std::uint32_t kCaretTimer = 1;
constexpr std::uint32_t kCaretInterval = 20;   // ms
constexpr int kCaretWidth = 2;
constexpr std::size_t kAllWhales = 0;          // event type 0 stands for every whale

bool Busy() { return IsBusyMode(plat::applicationMode()); }

void SetMode(std::int32_t mode)
{
    programShell().SetMode(mode);
}

std::int32_t ModeOf(PlayType type) { return type == PlayType::Clicks ? ModePlayingClicks : ModePlayingWav; }

} // namespace

// The engine is made on first use and then kept. Methods that only ask about playback test
// playback_ directly, so asking never creates it.
PlaybackEngine& BearingTimeDisplay::Playback()
{
    if (!playback_)
        playback_ = std::make_unique<PlaybackEngine>(plot_);
    return *playback_;
}

bool BearingTimeDisplay::IsPlaying() const { return playback_ && playback_->IsOpen(); }

bool BearingTimeDisplay::IsClickPlayed(OldClick* click) const { return playback_ && playback_->IsClickPlayed(click); }

void BearingTimeDisplay::PlayClickSequence()
{
    if (Busy())
        return;
    std::array<bool, 25> types{};
    // Entry 0 is set only when all whales are wanted. Otherwise type k takes its choice from
    // eventTypes[k - 1], so type 1 reads element 0 and type 24 reads element 23.
    const bool all = playSelection.playAllWhales != 0;
    types[kAllWhales] = all;
    for (std::size_t k = 1; k < types.size(); ++k)
        types[k] = all || playSelection.eventTypes[k - 1] != 0;
    PlaybackEngine& engine = Playback();
    engine.ChooseClicks(types, playSelection.playEchoes != 0, true);
    // If the choice matches no click there is no first one, and the command ends without opening
    // the engine.
    if (OldClick* first = engine.FirstPlayed())
        StartPlayback(first);
}

void BearingTimeDisplay::PlayWhale() { PlaySelectedWhale(false); }

void BearingTimeDisplay::PlayWhaleWithEchoes() { PlaySelectedWhale(true); }

void BearingTimeDisplay::PlaySelectedWhale(bool withEchoes)
{
    OldClick* selected = plot_.SelectedClick();
    if (Busy() || !selected)
        return;
    std::array<bool, 25> types{};
    const int type = selected->EventType();
    // A selected click of type 0 turns on all 25 entries; one of type 3 turns on entry 3 alone.
    if (type == 0)
        types.fill(true);
    else
        types[static_cast<std::size_t>(type)] = true;
    Playback().ChooseClicks(types, withEchoes, false);
    // Playback begins at the selected click, not at the first click that the choice would allow.
    StartPlayback(selected);
}

void BearingTimeDisplay::SelectWhalesForPlayback() { RunPlaySelDialog(Handle(), playSelection); }

void BearingTimeDisplay::PlayWavFile()
{
    if (Busy())
        return;
    if (!IsWavInput(g_InputDeviceParams.deviceType)) {
        plat::messageBeep();
        return;
    }
    if (!g_WavFile) {
        plat::messageBeep();
        plat::messageBox(Handle(), "For full waveform playback, the original WAV file must be opened", "");
        return;
    }
    if (!g_CurrentSection)
        return;
    // The whole time window is played unless an area is marked. Normalising the mark puts its left
    // edge first, so one dragged from right to left still gives its start before its end.
    std::uint32_t from = plot_.windowStart;
    std::uint32_t to = plot_.windowEnd;
    if (plot_.currentZoom && plot_.currentZoom->markActive) {
        const plat::Rect mark = plot_.currentZoom->markRect.normalised();
        from = plot_.XToSample(mark.left);
        to = plot_.XToSample(mark.right);
    }
    // A header that gives 0 channels is treated as having one.
    const std::uint32_t channels = std::max<std::uint16_t>(g_WavHeader.channels, 1);
    const std::int64_t position =
        WavSectionPosition(g_WavHeader.dataOffset, from, channels, DurationToSamples(g_InputDeviceParams),
                           g_InputWaveFormat.samplesPerSec, g_ClickFileHeader.formatVersion);
    g_WavFile->seek(position);
    // The subtraction is done in 64 bits because the product can pass the 32-bit range: 2000000000
    // samples make 8000000000 bytes.
    const std::int64_t bytes = (std::int64_t{to} - from) * 4;
    PlaybackEngine& engine = Playback();
    engine.ChooseWav(from, to, bytes, g_WavFile, channels);
    StartPlayback(engine.FirstPlayed());
}

// Click sequences, single whales and WAV sections all start here, after the caller has told the
// engine what to play. Nothing happens if the engine is already open.
void BearingTimeDisplay::StartPlayback(OldClick* first)
{
    PlaybackEngine& engine = Playback();
    if (engine.IsOpen())
        return;
    DefaultPlaybackRate();
    if (g_WavFile)
        CheckChannelSelection(g_InputDeviceParams, g_WavHeader.channels, true);
    const PlaybackStart outcome = engine.Open(first, Handle());
    if (outcome == PlaybackStart::NoData)
        plat::messageBeep();
    // The timer, mode and caret are touched only after a successful start, so every other outcome
    // leaves nothing for EndPlayback to undo.
    if (outcome != PlaybackStart::Started)
        return;
    // The starting x is kept because CaretX adds the distance played to it on each timer tick.
    caretStartX_ = static_cast<int>(std::trunc(plot_.SampleToX(engine.PlayStart())));
    plat::setTimer(Handle(), kCaretTimer, kCaretInterval);
    SetMode(ModeOf(engine.Type()));
    if (plat::PaintWindow* pane = plot_.Pane()) {
        // The caret spans the frame's height when there is a display window, otherwise just the
        // pane's.
        const int height = window_ ? window_->Frame().clientHeight() : pane->clientHeight();
        pane->createCaret(kCaretWidth, height);
        pane->showCaret(true);
        pane->setCaretPosition({0, 0});
    }
}

// This only tells the engine to stop. The timer, caret and mode are put back by EndPlayback, which
// EvWaveOutDone calls once BufferDone returns true.
void BearingTimeDisplay::StopPlayback()
{
    if (IsPlaying())
        playback_->Stop();
}

void BearingTimeDisplay::EvWaveOutDone(plat::WaveBuffer* record)
{
    if (playback_ && playback_->BufferDone(record))
        EndPlayback();
}

void BearingTimeDisplay::EvTimer(std::uint32_t id)
{
    // IsPlaying also guarantees that playback_ exists before it is used, and it makes a tick
    // outside playback harmless.
    if (id == kCaretTimer && IsPlaying())
        ShowPlaybackPosition(playback_->FramesPlayed());
}

int BearingTimeDisplay::CaretX(std::uint64_t framesPlayed) const
{
    const double rate = g_InputWaveFormat.samplesPerSec;
    if (!(rate > 0))
        return caretStartX_;
    // At 48000 samples per second and 50 pixels per second, 96000 frames are 2 s or 100 pixels, so
    // a start at x 10 gives 110. With a rate of 0 the caret stays at its start.
    return static_cast<int>(std::trunc(static_cast<double>(framesPlayed) / rate * plot_.pixelsPerSecond + caretStartX_));
}

void BearingTimeDisplay::ShowPlaybackPosition(std::uint64_t framesPlayed)
{
    if (!playback_)
        return;
    // Several clicks can fall due between two ticks, so the loop takes them until none is left.
    while (OldClick* click = playback_->NextDueClick(framesPlayed)) {
        click->Show(false);
        plot_.Highlight(click);
    }
    // The caret follows the recording's time, whatever the playback rate.
    if (plat::PaintWindow* pane = plot_.Pane()) {
        pane->setCaretPosition({CaretX(framesPlayed), 0});
        pane->showCaret(true);
    }
}

// Undoes what StartPlayback set up and moves the highlight from the last played click back to the
// selected one. The mode turns idle last, after the redraw.
void BearingTimeDisplay::EndPlayback()
{
    if (Handle())
        plat::killTimer(Handle(), kCaretTimer);
    plot_.Highlight(plot_.SelectedClick());
    if (plat::PaintWindow* pane = plot_.Pane())
        pane->destroyCaret();
    Redraw(true);
    SetMode(ModeIdle);
}

void BearingTimeDisplay::PlayClickedOnClick(OldClick* click, bool wait)
{
    // A click is not sounded while the engine is playing, whatever the option says.
    if (click && playClickedOnClicks && !IsPlaying())
        PlayClickFromFile(nullptr, *click, wait);
}
