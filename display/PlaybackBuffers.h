// The three one-second buffers of the playback engine, back to back in one
// block of two-channel 16-bit frames, with the wave-output record of each.
// A click placed near the end of one buffer runs on into the next, and one
// placed near the end of the block runs on at its start: while two buffers
// play, the third collects what spills over from the one before it.
//
// Threads: GUI thread only; a buffer's memory belongs to the sound device
// while its record is queued.
#pragma once
#include "platform/audio/WaveBuffer.h"

#include <array>
#include <cstdint>
#include <vector>

class PlaybackBuffers {
public:
    static constexpr int kCount = 3;
    static constexpr std::uint32_t kBytesPerFrame = 4;

    // A zeroed block of three buffers of that many frames each.
    explicit PlaybackBuffers(std::uint32_t framesPerBuffer);
    PlaybackBuffers(const PlaybackBuffers&) = delete;
    PlaybackBuffers& operator=(const PlaybackBuffers&) = delete;

    std::uint32_t FramesPerBuffer() const { return framesPerBuffer_; }
    std::uint32_t BytesPerBuffer() const { return framesPerBuffer_ * kBytesPerFrame; }
    // The interleaved samples of buffer i (2 x frames per buffer).
    std::int16_t* Samples(int i) { return block_.data() + std::size_t(i) * framesPerBuffer_ * 2; }
    plat::WaveBuffer& Record(int i) { return records_[std::size_t(i)]; }
    // The buffer a completed record stands for; -1 when it is none of ours.
    int IndexOf(const plat::WaveBuffer* record) const;

    void Clear(int i);
    // Copies n frames to the frame `offset` frames after the start of buffer
    // i, going on at the block start past its end; where frames are already
    // there they are overwritten. The copied samples are scaled by the gain
    // unless it is 0 dB.
    void Place(int i, std::int64_t offset, const std::int16_t* frames, std::uint32_t n, std::int16_t gainDb);

private:
    std::uint32_t framesPerBuffer_;
    std::vector<std::int16_t> block_;
    std::array<plat::WaveBuffer, kCount> records_{};
};
