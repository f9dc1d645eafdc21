/*
 * Works on spans of frames that may run past the ring's last frame: each method turns the first
 * frame number into an index, handles the contiguous run up to the end, then goes on from index 0.
 * A frame is two interleaved 16-bit samples, hence the factors 2 and 4. Only Copy takes a limit;
 * Filter and Maxima use the span as given.
 */
#include "acquisition/DetectionRing.h"

#include "model/DigitalFilter.h"

#include <algorithm>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// The buffer must hold at least one frame, because IndexOf divides by this count.
DetectionRing::DetectionRing(const AdcBufferInfo& info)
    : info_(info), data_(reinterpret_cast<std::int16_t*>(info.start)), frames_(info.bytes / 4)
{
}

void DetectionRing::Filter(DigitalFilter& filter, DigitalFilter* next, std::uint64_t first, std::uint64_t count) const
{
    std::uint32_t index = IndexOf(first);
    while (count > 0) {
        // In a ring of 10 frames, 5 frames from index 8 go as a run of 2 and a run of 3.
        const std::uint64_t run = std::min<std::uint64_t>(count, frames_ - index);
        filter.FilterShorts(FrameAt(index), static_cast<std::size_t>(run), next);
        count -= run;
        index = 0;
    }
}

namespace {

// The largest sample of each channel over `count` frames, from m0 and m1 on.
void RunMaxima(const std::int16_t* frames, std::uint32_t count, std::int16_t& m0, std::int16_t& m1)
{
    std::uint32_t i = 0;
#if defined(__SSE2__)
    // Four frames a vector: channel 0 in the even lanes, channel 1 in the odd ones.
    if (count >= 4) {
        // The casts to unsigned keep a negative m0 from spreading its sign bits over m1's half.
        __m128i top = _mm_set1_epi32(static_cast<std::uint16_t>(m0) | (static_cast<std::uint32_t>(static_cast<std::uint16_t>(m1)) << 16));
        for (; i + 4 <= count; i += 4)
            top = _mm_max_epi16(top, _mm_loadu_si128(reinterpret_cast<const __m128i*>(frames + 2 * i)));
        // Folds the vector by whole frames, first its halves and then neighbouring pairs, so the
        // channels never mix and lanes 0 and 1 end with the maxima.
        top = _mm_max_epi16(top, _mm_shuffle_epi32(top, _MM_SHUFFLE(1, 0, 3, 2)));
        top = _mm_max_epi16(top, _mm_shuffle_epi32(top, _MM_SHUFFLE(2, 3, 0, 1)));
        m0 = static_cast<std::int16_t>(_mm_extract_epi16(top, 0));
        m1 = static_cast<std::int16_t>(_mm_extract_epi16(top, 1));
    }
#endif
    // Takes the up to three frames left over, or all of them without SSE2.
    for (; i < count; ++i) {
        m0 = std::max(m0, frames[2 * i]);
        m1 = std::max(m1, frames[2 * i + 1]);
    }
}

} // namespace

void DetectionRing::Maxima(std::uint64_t first, std::uint32_t count, std::int16_t& max0, std::int16_t& max1) const
{
    // Starting from 0 means a channel with only negative samples reports 0.
    std::int16_t m0 = 0, m1 = 0;
    std::uint32_t index = IndexOf(first);
    while (count > 0) {
        const std::uint32_t run = std::min(count, frames_ - index);
        RunMaxima(FrameAt(index), run, m0, m1);
        count -= run;
        index = 0;
    }
    max0 = m0;
    max1 = m1;
}

void DetectionRing::Copy(std::int64_t first, std::uint32_t count, std::uint64_t limit, std::int16_t* out) const
{
    // Zeroing first lets the early return and the partial copy below leave silence wherever no
    // frame is copied.
    std::fill_n(out, 2 * std::size_t{count}, std::int16_t{0});
    // The part of the wanted frames that lies inside [0, limit).
    const std::int64_t begin = std::max<std::int64_t>(first, 0);
    const std::int64_t end = std::min<std::int64_t>(first + count, static_cast<std::int64_t>(limit));
    if (end <= begin)
        return;
    // With first -3, count 10 and limit 5, frames 0 to 4 land at positions 3 to 7 and the rest
    // stay 0.
    std::int16_t* target = out + 2 * static_cast<std::size_t>(begin - first);
    auto left = static_cast<std::uint64_t>(end - begin);
    std::uint32_t index = IndexOf(static_cast<std::uint64_t>(begin));
    while (left > 0) {
        const std::uint64_t run = std::min<std::uint64_t>(left, frames_ - index);
        std::memcpy(target, FrameAt(index), static_cast<std::size_t>(run) * 4);
        target += 2 * run;
        left -= run;
        index = 0;
    }
}
