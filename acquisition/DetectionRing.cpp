#include "acquisition/DetectionRing.h"

#include "model/DigitalFilter.h"

#include <algorithm>
#include <cstring>

DetectionRing::DetectionRing(const AdcBufferInfo& info)
    : info_(info), data_(reinterpret_cast<std::int16_t*>(info.start)), frames_(info.bytes / 4)
{
}

void DetectionRing::Filter(DigitalFilter& filter, DigitalFilter* next, std::uint64_t first, std::uint64_t count) const
{
    std::uint32_t index = IndexOf(first);
    while (count > 0) {
        const std::uint64_t run = std::min<std::uint64_t>(count, frames_ - index);
        filter.FilterShorts(FrameAt(index), static_cast<std::size_t>(run), next);
        count -= run;
        index = 0;
    }
}

void DetectionRing::Maxima(std::uint64_t first, std::uint32_t count, std::int16_t& max0, std::int16_t& max1) const
{
    std::int16_t m0 = 0, m1 = 0;
    std::uint32_t index = IndexOf(first);
    while (count > 0) {
        const std::uint32_t run = std::min(count, frames_ - index);
        const std::int16_t* frame = FrameAt(index);
        for (std::uint32_t i = 0; i < run; ++i) {
            m0 = std::max(m0, frame[2 * i]);
            m1 = std::max(m1, frame[2 * i + 1]);
        }
        count -= run;
        index = 0;
    }
    max0 = m0;
    max1 = m1;
}

void DetectionRing::Copy(std::int64_t first, std::uint32_t count, std::uint64_t limit, std::int16_t* out) const
{
    std::fill_n(out, 2 * std::size_t{count}, std::int16_t{0});
    // The part of the wanted frames that lies inside [0, limit).
    const std::int64_t begin = std::max<std::int64_t>(first, 0);
    const std::int64_t end = std::min<std::int64_t>(first + count, static_cast<std::int64_t>(limit));
    if (end <= begin)
        return;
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
