/*
 * Plays either the chosen clicks, spaced as they were recorded, or a section of a WAV file,
 * through a ring of three one-second buffers. ChooseClicks or ChooseWav must come first, because
 * FirstPlayed, Open and the fills all depend on the chosen type. Open queues up to two buffers;
 * after that each completed record passed to BufferDone triggers the next fill, until nothing is
 * queued and the engine closes itself. Two cursors walk the click list separately: one for the
 * clicks to be placed, one for those to be highlighted.
 */
#include "display/PlaybackEngine.h"

#include "acquisition/WavFrames.h"
#include "display/BTPlot.h"
#include "display/LoadedWave.h"
#include "display/PlaybackSamples.h"
#include "model/BinaryFile.h"
#include "model/FftClickFilter.h"
#include "model/OldClick.h"
#include "model/SettingsBlocks.h"
#include "platform/core/Seams.h"

#include <algorithm>

namespace {

constexpr std::uint32_t kFallbackRate = 44100;
// No sound card plays faster; a stored rate beyond it (a damaged settings
// record) would ask for buffers of gigabytes.
constexpr std::uint32_t kHighestRate = 1000000;

} // namespace

// Byte position in the file of a section's first frame. With data at 44, from 48000, startSamples
// 0, one channel, rate 48000 and format version 4, it is 44 + (48000 + 24000) * 2 = 144044.
std::int64_t WavSectionPosition(std::uint32_t dataOffset, std::uint32_t from, std::uint32_t channels,
                                std::int64_t startSamples, std::uint32_t rate, int formatVersion)
{
    const std::int64_t frameBytes = std::int64_t{2} * channels;
    std::int64_t samples = std::int64_t{from} + startSamples;
    // Files of format version 4 and older were written half a second late.
    if (formatVersion < 5)
        samples += rate / 2;
    return dataOffset + samples * frameBytes;
}

PlaybackEngine::PlaybackEngine(const BTPlot& plot) : plot_(plot) {}

PlaybackEngine::~PlaybackEngine() { Close(); }

bool PlaybackEngine::IsClickPlayed(OldClick* click) const
{
    if (!click)
        return false;
    switch (type_) {
    case PlayType::Clicks:
        // The event type indexes a table of 25 entries, so it must lie between 0 and 24.
        return playedTypes_[static_cast<std::size_t>(click->EventType())] && plot_.IsClickVisible(click) &&
               (withEchoes_ || !click->TestFlag(ClickFlagEcho)) && (!onlyInSelection_ || plot_.InSelection(*click));
    case PlayType::Wav: {
        // Here the sound comes from the file; a click counts as played when it starts within the
        // section, both ends included.
        const std::uint32_t start = click->Header().StartSample;
        return start >= wavFrom_ && start <= wavTo_;
    }
    default:
        return false;
    }
}

void PlaybackEngine::ChooseClicks(const std::array<bool, 25>& types, bool withEchoes, bool onlyInSelection)
{
    type_ = PlayType::Clicks;
    playedTypes_ = types;
    withEchoes_ = withEchoes;
    onlyInSelection_ = onlyInSelection;
}

void PlaybackEngine::ChooseWav(std::uint32_t from, std::uint32_t to, std::int64_t bytes, BinaryFile* file,
                               std::uint32_t channels)
{
    type_ = PlayType::Wav;
    wavFrom_ = from;
    wavTo_ = to;
    // Counted in output bytes, four to a frame, whatever the number of channels in the file.
    bytesToPlay_ = std::max<std::int64_t>(bytes, 0);
    wavFile_ = file;
    wavChannels_ = std::max<std::uint32_t>(channels, 1);
}

// Returns the given click itself if it is played, so callers that want the following one pass
// click->Newer().
OldClick* PlaybackEngine::NextPlayed(OldClick* click) const
{
    while (click && !IsClickPlayed(click))
        click = click->Newer();
    return click;
}

OldClick* PlaybackEngine::FirstPlayed() const { return NextPlayed(OldClick::Oldest()); }

PlaybackStart PlaybackEngine::Open(OldClick* first, plat::WindowHandle window)
{
    if (IsOpen())
        return PlaybackStart::NoData;
    filledFrames_ = 0;
    stopRequested_ = false;
    // A null first click is refused for click playback but accepted for a WAV section, which then
    // plays without highlights.
    fillCursor_ = highlightCursor_ = first;
    if (type_ == PlayType::Clicks) {
        if (!first)
            return PlaybackStart::NoData;
        playStart_ = first->Header().StartSample;
        OldClick* last = first;
        for (OldClick* c = NextPlayed(first->Newer()); c; c = NextPlayed(c->Newer()))
            last = c;
        // The sequence ends with the last sample of its last played click, not with that click's
        // start.
        playEnd_ = std::int64_t{last->Header().StartSample} + last->Header().Samples;
    } else {
        playStart_ = wavFrom_;
        playEnd_ = wavTo_;
    }

    rate_ = g_PlaybackParams.rate;
    // A rate above the limit is not tried at all and goes straight to the fallback.
    plat::WaveError error = rate_ <= kHighestRate ? output_.open(g_PlaybackParams.deviceNumber, rate_, window)
                                                  : plat::WaveError::BadFormat;
    if (error != plat::WaveError::None) {
        // The card may not play this rate: every card plays 44100 Hz, which
        // later playbacks keep.
        g_PlaybackParams.rate = rate_ = kFallbackRate;
        error = output_.open(g_PlaybackParams.deviceNumber, rate_, window);
    }
    if (error != plat::WaveError::None) {
        plat::messageBox(window, plat::waveErrorText(plat::waveErrorCode(error)).substr(0, 127), "Playback Error");
        return PlaybackStart::DeviceFailed;
    }
    // As many frames as the rate, which makes each buffer one second long.
    buffers_ = std::make_unique<PlaybackBuffers>(rate_);
    queued_ = {};
    // The third buffer stays unqueued to take what spills over from buffer 1. A short sequence
    // fills buffer 0 alone, which is enough to start.
    for (int i = 0; i < 2; ++i)
        if (FillBuffer(i))
            queued_[std::size_t(i)] = output_.write(buffers_->Record(i)) == plat::WaveError::None;
    if (!queued_[0] && !queued_[1]) {
        Close();
        return PlaybackStart::NoData;
    }
    return PlaybackStart::Started;
}

// Returns true just once per playback, when the last queued buffer is done and the engine has
// closed.
bool PlaybackEngine::BufferDone(plat::WaveBuffer* record)
{
    const int i = buffers_ ? buffers_->IndexOf(record) : -1;
    // A message of an earlier playback, or one for a buffer not queued.
    if (i < 0 || !queued_[std::size_t(i)])
        return false;
    queued_[std::size_t(i)] = false;
    // Must come before the fill below: the buffer after next is this one, and clicks placed near
    // the end of next run on into it.
    buffers_->Clear(i);
    // When buffer 0 is done, 1 is playing and 2 is filled; when 1 is done, 0 is filled.
    const int next = (i + 2) % PlaybackBuffers::kCount;
    if (!queued_[std::size_t(next)] && FillBuffer(next))
        queued_[std::size_t(next)] = output_.write(buffers_->Record(next)) == plat::WaveError::None;
    if (std::find(queued_.begin(), queued_.end(), true) != queued_.end())
        return false;
    Close();
    return true;
}

// The flag goes first, so that a completion handled from here on finds nothing more to fill. The
// engine is closed by BufferDone when the queued records have come back.
void PlaybackEngine::Stop()
{
    stopRequested_ = true;
    output_.reset();
}

void PlaybackEngine::Close()
{
    // The device is closed before the buffers are freed, since queued records point into their
    // memory.
    output_.close();
    buffers_.reset();
    queued_ = {};
}

// Hands out at most one click per call, once the given number of frames since the start has
// reached it. With playStart_ 1000, a click at 45100 is due from frame 44100 on.
OldClick* PlaybackEngine::NextDueClick(std::uint64_t frames)
{
    OldClick* click = highlightCursor_;
    if (!click || std::int64_t{click->Header().StartSample} - playStart_ > static_cast<std::int64_t>(frames))
        return nullptr;
    highlightCursor_ = NextPlayed(click->Newer());
    return click;
}

// Moves the cursors off a click that is going away. Its header is still read here, so the call
// must come before its memory is freed.
void PlaybackEngine::ClickDeleted(const OldClick* click)
{
    if (click != fillCursor_ && click != highlightCursor_)
        return;
    // The click is already out of the list: the next newer one is the first
    // that starts at or after it.
    const std::uint32_t start = click->Header().StartSample;
    OldClick* next = OldClick::Oldest();
    while (next && next->Header().StartSample < start)
        next = next->Newer();
    if (fillCursor_ == click)
        fillCursor_ = next;
    if (highlightCursor_ == click)
        highlightCursor_ = next;
}

bool PlaybackEngine::FillBuffer(int i)
{
    switch (type_) {
    case PlayType::Clicks: return FillFromClicks(i);
    case PlayType::Wav: return FillFromWav(i);
    default: return false;
    }
}

bool PlaybackEngine::FillFromClicks(int i)
{
    // The buffer has data as long as the sequence lasts, also when every
    // click is placed and only the tail of the last one is still to play.
    if (stopRequested_ || filledFrames_ >= playEnd_ - playStart_)
        return false;
    const std::uint32_t framesPerBuffer = buffers_->FramesPerBuffer();
    const std::int16_t gain = g_PlaybackParams.gain;
    // Relies on the list being in order of start sample. A click left by the break stays under the
    // cursor and is looked at again in the next fill.
    for (; fillCursor_; fillCursor_ = fillCursor_->Newer()) {
        OldClick& click = *fillCursor_;
        if (!IsClickPlayed(&click))
            continue;
        // filledFrames_ is where this buffer starts within the sequence. With playStart_ 1000 and
        // 44100 frames filled, a click at 50000 goes to frame 4900.
        const std::int64_t offset = std::int64_t{click.Header().StartSample} - playStart_ - filledFrames_;
        if (offset >= framesPerBuffer)
            break;   // it belongs to a later buffer
        LoadedWave wave(click);
        const std::uint32_t n = click.Header().Samples;
        if (!wave.get()) {
            plat::messageBox(0, "No click data", "");
            continue;
        }
        if (g_PlaybackParams.filterClicks) {
            // The filter changes samples in place, so it gets a copy and the loaded wave stays as
            // it was.
            std::vector<std::int16_t> filtered(wave.get(), wave.get() + std::size_t{n} * 2);
            FilterClickFft(filtered.data(), static_cast<int>(n), kFilterDisplaySettings);
            buffers_->Place(i, offset, filtered.data(), n, gain);
        } else {
            buffers_->Place(i, offset, wave.get(), n, gain);
        }
    }
    buffers_->Record(i).length = buffers_->BytesPerBuffer();
    // Scaled once per buffer, after the last click is placed. What spilled into the following
    // buffer is still unscaled and gets its turn when that buffer is filled; scaling in Place as
    // well would do it twice.
    ScaleToSixteenBits(buffers_->Samples(i), std::size_t{framesPerBuffer} * 2, g_InputDeviceParams.bits);
    filledFrames_ += framesPerBuffer;
    return true;
}

// Reads on from the file's current position without seeking, so the file must stand at the
// section's start when playback opens and must not be moved meanwhile.
bool PlaybackEngine::FillFromWav(int i)
{
    const std::int64_t wanted = std::min<std::int64_t>(buffers_->BytesPerBuffer(), bytesToPlay_);
    if (stopRequested_ || wanted <= 0 || !wavFile_)
        return false;
    const auto frames = static_cast<std::uint32_t>(wanted / PlaybackBuffers::kBytesPerFrame);
    // File frames and output frames differ in size: 44100 frames of a one-channel file are 88200
    // bytes read but 176400 bytes played.
    const std::size_t fileFrameBytes = std::size_t{wavChannels_} * 2;
    scratch_.resize(std::size_t{frames} * fileFrameBytes);
    const std::size_t read = wavFile_->read(scratch_.data(), scratch_.size());
    // Rounded down, so an incomplete frame at the end of the file is dropped.
    const auto got = static_cast<std::uint32_t>(read / fileFrameBytes);
    BuildFrames(scratch_.data(), got, ChannelLayout(wavChannels_, g_InputDeviceParams),
                reinterpret_cast<std::uint8_t*>(buffers_->Samples(i)));
    if (g_PlaybackParams.gain != 0)
        ApplyPlaybackGain(buffers_->Samples(i), std::size_t{got} * 2, g_PlaybackParams.gain);
    const std::int64_t produced = std::int64_t{got} * PlaybackBuffers::kBytesPerFrame;
    // The section's last buffer plays only what it holds.
    buffers_->Record(i).length = static_cast<std::uint32_t>(produced);
    bytesToPlay_ -= produced;
    // Nothing more can come from a file that ended early.
    if (got < frames)
        bytesToPlay_ = 0;
    return produced > 0;
}
