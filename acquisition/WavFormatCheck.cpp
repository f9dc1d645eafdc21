#include "acquisition/WavFormatCheck.h"

#include <cstdio>
#include <cstring>
#include <optional>

namespace {

// The sub-format GUID of an extensible file is the format tag in its first
// two bytes followed by these 14 (KSDATAFORMAT_SUBTYPE_PCM is tag 1).
constexpr std::uint8_t SubFormatSuffix[14] = {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80,
                                              0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};
// The sub-format lies 24 bytes into an extensible format chunk.
constexpr std::uint32_t SubFormatOffset = 24;
constexpr int MaxChunks = 100;
constexpr const char* Reads16BitPcm = ": the program reads 16-bit PCM";

std::uint32_t U32(const std::uint8_t* b)
{
    return static_cast<std::uint32_t>(b[0] | b[1] << 8 | b[2] << 16) | static_cast<std::uint32_t>(b[3]) << 24;
}

// The format tag that an extensible file's sub-format names; nothing when
// the format chunk holds no sub-format of the usual form.
std::optional<std::uint16_t> SubFormatTag(const WavByteSource& source)
{
    // Walk the chunks from the start of the RIFF body to the format chunk.
    const std::uint64_t end = source.size();
    std::uint64_t at = 12;
    for (int chunk = 0; chunk < MaxChunks && at + 8 <= end; ++chunk) {
        std::uint8_t head[8];
        if (source.readAt(at, head, sizeof head) != sizeof head)
            return std::nullopt;
        const std::uint32_t size = U32(head + 4);
        if (std::memcmp(head, "fmt ", 4) == 0) {
            std::uint8_t subFormat[16];
            if (size < SubFormatOffset + sizeof subFormat ||
                source.readAt(at + 8 + SubFormatOffset, subFormat, sizeof subFormat) != sizeof subFormat ||
                std::memcmp(subFormat + 2, SubFormatSuffix, sizeof SubFormatSuffix) != 0)
                return std::nullopt;
            return static_cast<std::uint16_t>(subFormat[0] | subFormat[1] << 8);
        }
        at += 8 + std::uint64_t{size} + (size & 1u);
    }
    return std::nullopt;
}

std::string Printed(const char* format, unsigned a, unsigned b = 0, unsigned c = 0)
{
    char text[160];
    std::snprintf(text, sizeof text, format, a, b, c);
    return text;
}

} // namespace

bool IsPcm16Header(const WavHeader& header)
{
    const std::uint16_t tag = header.formatTag;
    const std::uint16_t channels = header.channels;
    return (tag == WaveFormatPcm || tag == WaveFormatExtensible) && header.bitsPerSample == 16 && channels > 0 &&
           header.blockAlign == channels * 2;
}

std::string WavFormatRefusal(const WavHeader& header, const WavByteSource& source)
{
    std::uint16_t tag = header.formatTag;
    const unsigned bits = header.bitsPerSample;
    if (tag == WaveFormatExtensible) {
        const std::optional<std::uint16_t> subFormat = SubFormatTag(source);
        if (!subFormat)
            return std::string("an extensible format without a known sub-format") + Reads16BitPcm;
        tag = *subFormat;
    }
    if (tag == WaveFormatFloat)
        return Printed("%u-bit floating-point samples", bits) + Reads16BitPcm;
    if (tag != WaveFormatPcm)
        return Printed("compressed samples (format 0x%04X)", tag) + Reads16BitPcm;
    if (bits != 16)
        return Printed("%u-bit samples", bits) + Reads16BitPcm;
    const unsigned channels = header.channels;
    if (header.blockAlign != channels * 2)
        return Printed("a block align of %u bytes for %u channels of 16 bits (%u expected)", header.blockAlign,
                       channels, channels * 2);
    // Times, buffers and filters all follow the rate: one outside the range
    // would give a run with times off by its factor, or buffers of gigabytes.
    const std::uint32_t rate = header.samplesPerSec;
    if (rate < LowestSampleRate || rate > HighestSampleRate)
        return Printed("a sample rate of %u Hz: the program analyses %u Hz to %u kHz", rate, LowestSampleRate,
                       HighestSampleRate / 1000);
    return {};
}
