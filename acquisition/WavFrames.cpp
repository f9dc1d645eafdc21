/*
 * Picks two 16-bit samples out of each interleaved file frame and packs them side by side.
 */
#include "acquisition/WavFrames.h"

#include <cstring>

WavChannelLayout ChannelLayout(std::uint32_t channels, const InputDeviceParams& device)
{
    if (channels == 1)
        return {1, 0, 0};
    if (channels == 2)
        return {2, 0, 1};
    // The settings hold signed bytes; a negative one would become a huge index here, so the range
    // check must come first.
    const std::int8_t left = device.channel0;
    const std::int8_t right = device.channel1;
    return {channels, static_cast<std::uint32_t>(left), static_cast<std::uint32_t>(right)};
}

void BuildFrames(const std::uint8_t* source, std::uint32_t frames, const WavChannelLayout& layout,
                 std::uint8_t* destination)
{
    const std::size_t stride = std::size_t{layout.channels} * 2;
    for (std::uint32_t i = 0; i < frames; ++i, source += stride, destination += 4) {
        // With 4 channels the stride is 8 bytes, and left channel 2 is read at byte 4.
        std::memcpy(destination, source + layout.left * 2, 2);
        std::memcpy(destination + 2, source + layout.right * 2, 2);
    }
}
