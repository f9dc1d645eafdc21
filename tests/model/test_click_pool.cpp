// Where clicks live: many share a chunk, a click deleted anywhere gives its
// room back without touching its neighbours, empty chunks go back to the
// heap, clicks made on one thread may be deleted on another, and a deleted
// click stays out of bounds for the address sanitizer.
#include "test_click_support.h"

#include "model/OldClickPool.h"

#include <algorithm>
#include <memory>
#include <numeric>
#include <thread>

using namespace clicktest;

namespace {

constexpr std::size_t kRoomsPerChunk = 4096;

OldClick* NumberedClick(std::uint32_t i)
{
    OldClick* click = OldClick::OldClickFromFile(1000u + i);
    click->HeaderSet(1).StartSample = i;
    click->SetNumber(static_cast<std::int32_t>(i));
    return click;
}

bool Holds(const OldClick& click, std::uint32_t i)
{
    return click.FileOffset() == 1000u + i && click.HeaderSet(1).StartSample == i &&
           click.RawNumber() == static_cast<std::int32_t>(i);
}

} // namespace

TEST(ClickPool, ClicksShareChunksAndDeletedOnesGiveTheirRoomsBack)
{
    const std::size_t before = clickpool::ChunkCount();
    const std::uint32_t count = 3 * kRoomsPerChunk + 5;
    std::vector<OldClick*> clicks;
    for (std::uint32_t i = 0; i < count; ++i)
        clicks.push_back(NumberedClick(i));
    const std::size_t full = clickpool::ChunkCount();
    EXPECT_LE(full, before + 4);   // 4 chunks at most, a kept empty one taken first

    // Every other click goes, then as many come back into their rooms.
    for (std::uint32_t i = 0; i < count; i += 2)
        delete std::exchange(clicks[i], nullptr);
    for (std::uint32_t i = 1; i < count; i += 2)
        EXPECT_TRUE(Holds(*clicks[i], i)) << i;
    for (std::uint32_t i = 0; i < count; i += 2)
        clicks[i] = NumberedClick(i);
    EXPECT_EQ(clickpool::ChunkCount(), full);
    for (std::uint32_t i = 0; i < count; ++i)
        EXPECT_TRUE(Holds(*clicks[i], i)) << i;

    // Deleted from the middle outwards, all chunks but one kept empty go.
    std::vector<std::uint32_t> order(count);
    std::iota(order.begin(), order.end(), 0u);
    std::rotate(order.begin(), order.begin() + count / 2, order.end());
    for (std::uint32_t i : order)
        delete clicks[i];
    EXPECT_LE(clickpool::ChunkCount(), 1u);
    EXPECT_EQ(OldClick::LiveCount(), 0);
}

// The detection thread makes clicks that the GUI thread deletes while the
// next ones are made.
TEST(ClickPool, MadeOnOneThreadDeletedOnAnother)
{
    constexpr std::uint32_t kCount = 20000;
    std::vector<std::unique_ptr<OldClick>> made(kCount);
    std::atomic<std::uint32_t> ready{0};
    std::thread maker([&] {
        for (std::uint32_t i = 0; i < kCount; ++i) {
            made[i].reset(NumberedClick(i));
            ready.store(i + 1, std::memory_order_release);
        }
    });
    std::uint32_t deleted = 0;
    while (deleted < kCount) {
        const std::uint32_t upTo = ready.load(std::memory_order_acquire);
        for (; deleted < upTo; ++deleted) {
            EXPECT_TRUE(Holds(*made[deleted], deleted)) << deleted;
            made[deleted].reset();
        }
    }
    maker.join();
    EXPECT_EQ(OldClick::LiveCount(), 0);
}

#if defined(__SANITIZE_ADDRESS__)
TEST(ClickPoolDeathTest, ADeletedClickIsOutOfBounds)
{
    EXPECT_DEATH(
        {
            OldClick* click = NumberedClick(7);
            delete click;
            volatile std::uint64_t offset = click->FileOffset();
            (void)offset;
        },
        "use-after-poison");
}
#endif
