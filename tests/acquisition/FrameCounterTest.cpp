#include "acquisition/FrameCounter.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

// Device positions as the wave devices could report them, and the counts
// that must come out: the count grows by exactly the frames recorded,
// whether the position jumps back by 2^27 frames, wraps as a 32-bit byte
// position does (2^30 frames) or wraps at 2^32 frames.
struct Case {
    const char* name;
    std::vector<std::uint32_t> positions;
    std::vector<std::uint32_t> counts;
};

TEST(FrameCounter, NeverGoesBackAndGrowsByTheFramesRecorded)
{
    constexpr std::uint32_t Step = 1u << 27;
    const Case cases[] = {
        {"steady", {0, 100, 5000}, {0, 100, 5000}},
        {"jump back by 2^27", {Step - 10, 20, 30}, {Step - 10, Step + 20, Step + 30}},
        {"byte position wraps at 2^30 frames", {(1u << 30) - 4, 6, 1000}, {(1u << 30) - 4, (1u << 30) + 6, (1u << 30) + 1000}},
        {"32-bit wrap", {0xFFFFFFF0u, 0x10u, 0x20u}, {0xFFFFFFF0u, 0x10u, 0x20u}},
        {"same position twice", {500, 500, 501}, {500, 500, 501}},
    };
    for (const Case& c : cases) {
        FrameCounter counter;
        std::vector<std::uint32_t> counts;
        for (std::uint32_t position : c.positions)
            counts.push_back(counter.Update(position));
        EXPECT_EQ(counts, c.counts) << c.name;
    }
}

TEST(FrameCounter, ResetStartsANewRunAtZero)
{
    FrameCounter counter;
    counter.Update(1u << 29);
    counter.Reset();
    EXPECT_EQ(counter.Update(7), 7u);
}

} // namespace
