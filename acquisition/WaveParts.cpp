/*
 * Sets up and clears the three-part buffer that recording and playback share. AdcAllocBuffer()
 * resets the old state, obtains the circular buffer, points one header at each third and tells the
 * owner window; AdcFreeBuffer() clears everything and tells it again. Index() leads from a
 * completion message back to the part.
 */
#include "acquisition/WaveParts.h"

#include "acquisition/AdcBuffer.h"
#include "acquisition/AdcMessages.h"
#include "acquisition/AdcStatus.h"
#include "platform/core/MessageCore.h"

#include <algorithm>

WaveParts g_WaveParts;

int WaveParts::Index(plat::LParam buffer) const
{
    // Matched by the header's own address in g_WaveParts, so a copy of a header is not recognised.
    for (int i = 0; i < Count; ++i)
        if (reinterpret_cast<plat::LParam>(&headers[i]) == buffer)
            return i;
    return -1;
}

bool WaveParts::AnyQueued() const
{
    return std::any_of(queued.begin(), queued.end(), [](bool q) { return q; });
}

namespace {

void PostBufferChange()
{
    plat::postMessage(g_AdcOwner, AdcMsgBuffer, 0, reinterpret_cast<plat::LParam>(&g_AdcBuffer));
}

} // namespace

bool AdcAllocBuffer(std::uint32_t seconds, std::uint32_t rate, std::uint32_t channels)
{
    // Cleared first, so a failure below leaves partLength 0 and nothing queued.
    g_WaveParts = WaveParts{};
    // Samples of a two-channel buffer: 2 s at 1000 gives 4000, a third is 1333, or 2666 bytes, cut
    // to 2664 (666 frames).
    const std::uint32_t n = seconds * rate * 2;
    // Two bytes per sample and a third of the samples, cut down to whole
    // frames so that every part begins on a frame.
    const std::uint32_t partLength = (n / 3 * 2) & ~3u;
    if (partLength == 0 || !AdcAllocCircularBuffer(3 * partLength))
        return false;
    g_WaveParts.partLength = partLength;
    for (int i = 0; i < WaveParts::Count; ++i) {
        g_WaveParts.headers[i] = plat::WaveBuffer{g_AdcBuffer.start + i * partLength, partLength, 0,
                                                  static_cast<std::uintptr_t>(i)};
        g_WaveParts.queued[i] = false;
    }
    // A part holds partLength / 4 frames, and each raw frame takes channels x 2 bytes.
    if (channels != 2)
        g_WaveParts.conversion.assign(std::size_t{channels} * partLength / 2, 0);
    PostBufferChange();
    return true;
}

void AdcFreeBuffer()
{
    g_WaveParts = WaveParts{};
    AdcDropCircularBuffer();
    PostBufferChange();
}
