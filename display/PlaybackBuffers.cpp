/*
 * Treats the three buffers as one ring of frames: Place copies a click to a position counted from
 * a buffer's start and wraps at the block's end. The records point straight into the block, which
 * keeps its size, so these pointers stay valid as long as the object does.
 */
#include "display/PlaybackBuffers.h"

#include "display/PlaybackSamples.h"

#include <algorithm>
#include <cstring>

PlaybackBuffers::PlaybackBuffers(std::uint32_t framesPerBuffer)
    : framesPerBuffer_(framesPerBuffer), block_(std::size_t{framesPerBuffer} * 2 * kCount, 0)
{
    for (int i = 0; i < kCount; ++i)
        records_[std::size_t(i)] = {reinterpret_cast<std::uint8_t*>(Samples(i)), BytesPerBuffer(), 0,
                                    static_cast<std::uintptr_t>(i)};
}

int PlaybackBuffers::IndexOf(const plat::WaveBuffer* record) const
{
    for (int i = 0; i < kCount; ++i)
        if (record == &records_[std::size_t(i)])
            return i;
    return -1;
}

void PlaybackBuffers::Clear(int i)
{
    std::fill_n(Samples(i), std::size_t{framesPerBuffer_} * 2, std::int16_t{0});
}

void PlaybackBuffers::Place(int i, std::int64_t offset, const std::int16_t* frames, std::uint32_t n,
                            std::int16_t gainDb)
{
    const std::int64_t blockFrames = std::int64_t{framesPerBuffer_} * kCount;
    if (blockFrames == 0)
        return;
    // With 44100 frames per buffer, buffer 2 and offset 44000 give frame 132200 of 132300: 100
    // frames fit and the rest goes to the start of buffer 0. A negative offset lands in the buffer
    // before.
    std::int64_t at = (std::int64_t{i} * framesPerBuffer_ + offset) % blockFrames;
    if (at < 0)
        at += blockFrames;
    // A click longer than the whole block keeps only its last block's worth.
    if (n > blockFrames) {
        frames += (n - blockFrames) * 2;
        at = (at + (n - blockFrames)) % blockFrames;
        n = static_cast<std::uint32_t>(blockFrames);
    }
    while (n > 0) {
        const auto part = static_cast<std::uint32_t>(std::min<std::int64_t>(n, blockFrames - at));
        std::int16_t* to = block_.data() + at * 2;
        std::memcpy(to, frames, std::size_t{part} * kBytesPerFrame);
        if (gainDb != 0)
            ApplyPlaybackGain(to, std::size_t{part} * 2, gainDb);
        frames += std::size_t{part} * 2;
        n -= part;
        at = 0;
    }
}
