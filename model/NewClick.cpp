/*
 * Collects the start of a click in header set 1 and later turns it into an OldClick that has its
 * own copy of the samples. Set must come before MakeOldClick, which takes the copy from the frame
 * pointer kept there.
 */
#include "model/NewClick.h"

#include "model/OldClick.h"

#include <algorithm>
#include <vector>

void NewClick::Set(const std::int16_t* firstFrame, std::uint32_t startSample)
{
    firstFrame_ = firstFrame;
    ClickHeader& header = HeaderSet(1);
    header.StartSample = startSample;
    header.Samples = 0;
    header.Peak0 = 0;
    header.Peak1 = 0;
    header.SetStoredBearing(-999.0f);
}

std::unique_ptr<OldClick> NewClick::MakeOldClick(const std::int16_t* bufferStart, std::uint32_t bufferSamples,
                                                 std::uint16_t n, std::uint8_t triggers, std::int32_t number)
{
    ClickHeader& header = HeaderSet(1);
    header.Samples = n;
    // The header keeps the low 16 bits, so 65537 is stored as 1, while SetNumber gets the whole
    // number.
    header.ClickNumber = static_cast<std::uint16_t>(number);
    header.Triggers = triggers;
    SetNumber(number);

    // Two i16 samples per frame; the click may run past the buffer end, and
    // then its rest is at the buffer start.
    std::vector<std::int16_t> wave(std::size_t{2} * n, 0);
    const std::int16_t* bufferEnd = bufferStart + bufferSamples;
    if (firstFrame_ && firstFrame_ >= bufferStart && firstFrame_ < bufferEnd) {
        // Counted in single samples, not frames: 8 frames starting at sample 990 of a 1000-sample
        // buffer take 10 samples here and 6 from the buffer start.
        std::size_t toEnd = static_cast<std::size_t>(bufferEnd - firstFrame_);
        std::size_t first = std::min(wave.size(), toEnd);
        std::copy_n(firstFrame_, first, wave.begin());
        // Limited to one buffer length, so a longer click keeps zeros at its end.
        std::size_t rest = std::min<std::size_t>(wave.size() - first, bufferSamples);
        std::copy_n(bufferStart, rest, wave.begin() + static_cast<std::ptrdiff_t>(first));
    }
    return std::make_unique<OldClick>(*this, std::move(wave));
}
