#include "acquisition/WavFormatCheck.h"

#include <cstring>

namespace {

// KSDATAFORMAT_SUBTYPE_PCM as it lies in the file.
constexpr std::uint8_t PcmSubFormat[16] = {0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x10, 0x00,
                                           0x80, 0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};
// The sub-format lies 24 bytes into an extensible format chunk.
constexpr std::uint32_t SubFormatOffset = 24;
constexpr int MaxChunks = 100;

std::uint32_t U32(const std::uint8_t* b)
{
    return static_cast<std::uint32_t>(b[0] | b[1] << 8 | b[2] << 16) | static_cast<std::uint32_t>(b[3]) << 24;
}

} // namespace

bool IsPcm16Header(const WavHeader& header)
{
    const std::uint16_t tag = header.formatTag;
    const std::uint16_t channels = header.channels;
    return (tag == WaveFormatPcm || tag == WaveFormatExtensible) && header.bitsPerSample == 16 && channels > 0 &&
           header.blockAlign == channels * 2;
}

bool HasPcmSubFormat(const WavHeader& header, const WavByteSource& source)
{
    if (header.formatTag != WaveFormatExtensible)
        return true;
    // Walk the chunks from the start of the RIFF body to the format chunk.
    const std::uint64_t end = source.size();
    std::uint64_t at = 12;
    for (int chunk = 0; chunk < MaxChunks && at + 8 <= end; ++chunk) {
        std::uint8_t head[8];
        if (source.readAt(at, head, sizeof head) != sizeof head)
            return false;
        const std::uint32_t size = U32(head + 4);
        if (std::memcmp(head, "fmt ", 4) == 0) {
            std::uint8_t subFormat[16];
            return size >= SubFormatOffset + sizeof subFormat &&
                   source.readAt(at + 8 + SubFormatOffset, subFormat, sizeof subFormat) == sizeof subFormat &&
                   std::memcmp(subFormat, PcmSubFormat, sizeof subFormat) == 0;
        }
        at += 8 + std::uint64_t{size} + (size & 1u);
    }
    return false;
}
