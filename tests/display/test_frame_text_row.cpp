// A row of frame texts: texts placed in order, one that would come nearer
// than the gap to a text already placed is left out.
#include "display/FrameTextRow.h"

#include "platform/gdi/RecordingContext.h"

#include <gtest/gtest.h>

namespace {

constexpr int kW = plat::RecordingContext::charWidth;

TEST(FrameTextRow, ATextThatWouldRunIntoOnePlacedBeforeIsLeftOut)
{
    // "abcd" from 0 to 4 characters; a gap of one character.
    const struct {
        const char* what;
        bool right;       // placed by its right end
        int x;
        int lead;
        bool drawn;
    } cases[] = {
        {"left end at the gap", false, 5 * kW, 0, true},
        {"left end inside the gap", false, 5 * kW - 1, 0, false},
        {"lead reaching into the gap", false, 7 * kW, 2 * kW + 1, false},
        {"lead up to the gap", false, 7 * kW, 2 * kW, true},
        {"right end far off", true, 20 * kW, 0, true},
        {"right end over it", true, 6 * kW, 0, false},
        {"wholly before it", true, -kW, 0, true},
    };
    for (const auto& c : cases) {
        plat::RecordingContext dc;
        TextRoom room;
        FrameTextRow row(dc, room, 3, kW);
        ASSERT_TRUE(row.AtLeft(0, "abcd"));
        EXPECT_EQ(row.End(), 4 * kW);
        const bool drawn = c.right ? row.AtRight(c.x, "xy") : row.AtLeft(c.x, "xy", c.lead);
        EXPECT_EQ(drawn, c.drawn) << c.what;
        const bool out = dc.text().find("TextOut(" + std::to_string(c.x) + ",3,\"xy\")") != std::string::npos;
        EXPECT_EQ(out, c.drawn) << c.what;
    }
}

TEST(FrameTextRow, ALeftOutTextTakesNoRoomFromTheTextsAfterIt)
{
    plat::RecordingContext dc;
    TextRoom room;
    FrameTextRow row(dc, room, 0, kW);
    ASSERT_TRUE(row.AtLeft(0, "abcd"));
    EXPECT_FALSE(row.AtRight(8 * kW, "efghij"));
    EXPECT_EQ(row.End(), 4 * kW);
    EXPECT_TRUE(row.AtLeft(5 * kW, "kl"));
}

} // namespace
