#include "acquisition/WavDirect.h"

#include "acquisition/AdcBuffer.h"
#include "acquisition/AdcSettings.h"
#include "acquisition/AdcStatus.h"
#include "acquisition/WavDataReader.h"
#include "acquisition/WavFormatCheck.h"
#include "acquisition/WavFrames.h"
#include "model/OpenFileState.h"

#include <algorithm>
#include <vector>

namespace {

struct WavDirectState {
    std::uint32_t blockFrames = 0;   // frames in one tenth of a second: the unit of every read
    std::uint32_t writeOffset = 0;   // byte offset of the next frame in the circular buffer
    std::uint32_t framesRead = 0;    // the device's frame counter
    std::uint32_t prefilled = 0;     // frames read into the buffer at the start, from writeOffset on, not yet counted
    WavChannelLayout layout;
    std::vector<std::uint8_t> conversion;   // one block of raw file frames, for files that are not two-channel
    WavDataReader reader;
};

WavDirectState g_direct;

// Reads up to `want` frames of the file into the buffer at byte `offset` as
// two-channel frames; the frames read (a remainder of less than one frame at
// the end is dropped).
std::uint32_t ReadFrames(std::uint32_t offset, std::uint32_t want)
{
    const std::uint32_t channels = g_direct.layout.channels;
    std::uint8_t* target = g_AdcBuffer.start + offset;
    std::uint8_t* raw = channels == 2 ? target : g_direct.conversion.data();
    const auto frames = static_cast<std::uint32_t>(g_direct.reader.Read(raw, std::size_t{want} * channels * 2) /
                                                   channels / 2);
    if (frames > 0 && channels != 2)
        BuildFrames(raw, frames, g_direct.layout, target);
    return frames;
}

// The half buffer the first query will want, read at the start so that the
// query finds it in place. The frames are counted only as the queries take
// them, so every query reports what it did before.
void Prefill()
{
    const std::uint32_t half = g_AdcBuffer.bytes / 8;
    std::uint32_t offset = 0;
    while (g_direct.prefilled < half) {
        const std::uint32_t frames = ReadFrames(offset, std::min(g_direct.blockFrames, (g_AdcBuffer.bytes - offset) / 4));
        if (frames == 0)
            return;
        offset += frames * 4;
        g_direct.prefilled += frames;
    }
}

} // namespace

void WavDirectStart()
{
    // Only 16-bit PCM can be read as the buffer's samples.
    if (!g_WavFile || !IsPcm16Header(g_WavHeader))
        return;
    const std::uint32_t channels = g_WavHeader.channels;
    AdcCheckWavChannels(channels);
    g_direct.layout = ChannelLayout(channels, g_AdcSettings.device);
    if (!WavDirectAlloc()) {
        AdcSetStatus(AdcIdle);
        return;
    }
    g_direct.framesRead = 0;
    AdcStoreBits(static_cast<std::int16_t>(g_WavHeader.bitsPerSample));
    // Always from the beginning of the data: the WAV start time is not used here.
    if (!g_direct.reader.Begin(*g_WavFile, g_WavHeader)) {
        WavDirectFree();
        AdcSetStatus(AdcIdle);
        return;
    }
    Prefill();
    AdcSetStatus(AdcRunning);
}

void WavDirectStop()
{
    AdcSetStatus(AdcIdle);
    WavDirectFree();
}

bool WavDirectAlloc()
{
    WavDirectFree();
    const std::uint32_t rate = g_AdcSettings.format.samplesPerSec;
    // At least one frame a read, also for rates below 10 Hz.
    g_direct.blockFrames = std::max<std::uint32_t>(rate / 10, 1);
    const std::uint32_t n = g_AdcSettings.device.bufferSeconds * rate;
    const std::uint64_t bytes = std::uint64_t{n / g_direct.blockFrames} * g_direct.blockFrames * 4;
    if (bytes > UINT32_MAX || !AdcAllocCircularBuffer(static_cast<std::uint32_t>(bytes)))
        return false;
    g_direct.writeOffset = 0;
    g_direct.prefilled = 0;
    if (g_direct.layout.channels != 2)
        g_direct.conversion.assign(std::size_t{g_direct.layout.channels} * g_direct.blockFrames * 2, 0);
    return true;
}

void WavDirectFree()
{
    g_direct.conversion = {};
    g_direct.prefilled = 0;
    AdcDropCircularBuffer();
}

bool WavDirectRead(const AdcQueryBlock& block)
{
    std::int32_t ahead = static_cast<std::int32_t>(block.frameCount - block.framesConsumed);
    const std::int64_t limit = g_AdcBuffer.bytes / 8;
    while (ahead < limit) {
        // Never past the end of the buffer (reads are whole blocks and the
        // buffer whole blocks, so this only matters after a short read).
        const std::uint32_t room = (g_AdcBuffer.bytes - g_direct.writeOffset) / 4;
        const std::uint32_t want = std::min(g_direct.blockFrames, room);
        std::uint32_t frames = std::min(want, g_direct.prefilled);
        g_direct.prefilled -= frames;
        if (frames == 0)
            frames = ReadFrames(g_direct.writeOffset, want);
        if (frames == 0)
            return false;
        g_direct.writeOffset += frames * 4;
        if (g_direct.writeOffset >= g_AdcBuffer.bytes)
            g_direct.writeOffset = 0;
        ahead += static_cast<std::int32_t>(frames);
        g_direct.framesRead += frames;
    }
    return true;
}

void WavDirectReadAhead()
{
    g_direct.reader.ReadAhead(std::size_t{g_direct.layout.channels} * g_direct.blockFrames * 2);
}

std::uint32_t WavDirectFrameCount()
{
    return g_direct.framesRead;
}
