// Feeds arbitrary bytes to the WAV header reader: it must never read outside
// the bytes it is given, and a header it accepts must describe samples that
// start inside them.
#include "FuzzSupport.h"
#include "model/WavHeader.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzzsupport::SilenceMessageBoxes();
    WavHeader header;
    if (ReadWavHeader(header, std::span<const std::uint8_t>(data, size))) {
        if (header.valid != 1 || header.DataOffset() > size || header.channels == 0 || header.samplesPerSec == 0)
            std::abort();
    }
    return 0;
}
