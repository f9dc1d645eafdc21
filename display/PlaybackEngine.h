// The playback engine of the bearing/time display: a sequence of clicks,
// each stored waveform placed at its true time into silence, or a section
// of the recorded WAV file, played through the sound card in one-second
// buffers. Two buffers are queued at a time; each that comes back is
// cleared and the one after the buffer still queued is filled and queued,
// until nothing is left to fill and every buffer is back.
//
// Whatever the recording, the device plays two channels of 16 bits: a mono
// file plays the same signal on both, a file of more channels the two
// chosen ones, at the playback rate (a rate other than the recording's
// changes speed and pitch; nothing is resampled).
//
// The display starts and ends a playback (BearingPlayback.cpp); this object
// holds its state, fills its buffers and talks to the device.
//
// Threads: GUI thread only; the completion messages arrive at the window
// given to Open.
#pragma once
#include "display/PlaybackBuffers.h"
#include "platform/audio/WaveOutput.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

class BTPlot;
class BinaryFile;
class OldClick;

enum class PlayType { None = 0, Clicks = 1, Wav = 2 };

// How a start went.
enum class PlaybackStart {
    Started,
    NoData,         // nothing to play: the device is closed again
    DeviceFailed,   // the device did not open, not even at 44100 Hz
};

// Where the WAV section that starts `from` samples into the section lies in
// the WAV file: after the data offset, the section's start in the file
// (`startSamples`, the "File start time") and, for click files of format
// version 4 and older, half a second more. In 64 bits: a four-channel file
// at 96 kHz passes 2^31 bytes after some 47 minutes.
std::int64_t WavSectionPosition(std::uint32_t dataOffset, std::uint32_t from, std::uint32_t channels,
                                std::int64_t startSamples, std::uint32_t rate, int formatVersion);

class PlaybackEngine {
public:
    explicit PlaybackEngine(const BTPlot& plot);
    ~PlaybackEngine();
    PlaybackEngine(const PlaybackEngine&) = delete;
    PlaybackEngine& operator=(const PlaybackEngine&) = delete;

    // A device is open: a playback runs or ends.
    bool IsOpen() const { return output_.isOpen(); }
    PlayType Type() const { return type_; }
    // Whether the click belongs to the playback: for clicks, its type is
    // played, the pane shows it, it is no echo unless echoes are played and
    // it is in the selection when only that is played; for a WAV section,
    // it starts within it.
    bool IsClickPlayed(OldClick* click) const;
    // The oldest click that belongs to the playback; null when none does.
    OldClick* FirstPlayed() const;

    // The clicks of the played event types (0..24).
    void ChooseClicks(const std::array<bool, 25>& types, bool withEchoes, bool onlyInSelection);
    // The WAV section of samples [from, to], `bytes` of two-channel frames
    // to play, read from `file` (positioned by the caller) whose frames
    // have `channels` channels.
    void ChooseWav(std::uint32_t from, std::uint32_t to, std::int64_t bytes, BinaryFile* file, std::uint32_t channels);

    // Plays from the first click (clicks) or over the chosen section (WAV),
    // with completion messages to the window. When the device refuses the
    // rate, 44100 Hz is tried and kept in the playback settings. The first
    // two buffers are filled and queued; with no data the device is closed.
    PlaybackStart Open(OldClick* first, plat::WindowHandle window);
    // A buffer came back (MM_WOM_DONE): true when it was the last one and
    // the device is closed.
    bool BufferDone(plat::WaveBuffer* record);
    // No more filling; the queued buffers come back.
    void Stop();
    // Resets and closes the device and frees the buffers.
    void Close();

    std::int64_t PlayStart() const { return playStart_; }
    std::int64_t PlayEnd() const { return playEnd_; }
    std::uint64_t FramesPlayed() const { return output_.position(); }
    std::uint32_t Rate() const { return rate_; }
    // The next click to highlight once `frames` have been played, moving on
    // past it; null when none is due.
    OldClick* NextDueClick(std::uint64_t frames);
    // The click is about to go: a cursor on it moves to the next newer one.
    void ClickDeleted(const OldClick* click);

private:
    bool FillBuffer(int i);
    bool FillFromClicks(int i);
    bool FillFromWav(int i);
    OldClick* NextPlayed(OldClick* click) const;

    const BTPlot& plot_;
    plat::WaveOutput output_;
    std::unique_ptr<PlaybackBuffers> buffers_;
    std::array<bool, PlaybackBuffers::kCount> queued_{};
    std::uint32_t rate_ = 0;

    PlayType type_ = PlayType::None;
    std::array<bool, 25> playedTypes_{};
    bool withEchoes_ = false;
    bool onlyInSelection_ = false;
    bool stopRequested_ = false;

    std::int64_t playStart_ = 0;
    std::int64_t playEnd_ = 0;
    std::int64_t filledFrames_ = 0;
    OldClick* fillCursor_ = nullptr;
    OldClick* highlightCursor_ = nullptr;

    // The WAV section.
    std::uint32_t wavFrom_ = 0, wavTo_ = 0;
    std::int64_t bytesToPlay_ = 0;
    BinaryFile* wavFile_ = nullptr;
    std::uint32_t wavChannels_ = 2;
    std::vector<std::uint8_t> scratch_;
};
