// A row of frame texts: texts placed in order, one that would come nearer
// than the gap to a text already placed is left out; so is one that would
// leave the window, meet a text of another row or stand over a trace.
#include "display/FrameTextRow.h"

#include "platform/gdi/RecordingContext.h"

#include <vector>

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

TEST(FrameTextRow, ATextOutOfTheWindowOverATraceOrOnAnotherRowsTextIsLeftOut)
{
    // A window 20 characters wide and 3 lines high; "abcd" at its top left.
    constexpr int kH = plat::RecordingContext::lineHeight;
    const std::vector<plat::Point> trace{{0, 2 * kH + 4}, {10 * kW, 2 * kH + 4}, {12 * kW, kH + 4}};
    const struct {
        const char* what;
        int x, y;
        const char* text;
        bool drawn;
    } cases[] = {
        {"inside, clear of all", 5 * kW, 0, "xy", true},
        {"past the right edge", 19 * kW, kH, "xy", false},
        {"blanks past the right edge show nothing", 18 * kW, kH, "xy  ", true},
        {"below the window", 0, 3 * kH - 1, "xy", false},
        {"on the first row's text", 2 * kW, kH / 2, "xy", false},
        {"under the first row's text", 2 * kW, kH, "xy", true},
        {"over the trace's flat part", 3 * kW, 2 * kH - 2, "xy", false},
        {"over the trace's rise", 10 * kW, kH + 2, "xy", false},
        {"above the trace", 6 * kW, kH, "xy", true},
    };
    for (const auto& c : cases) {
        plat::RecordingContext dc;
        TextRoom room({0, 0, 20 * kW, 3 * kH});
        room.KeepFree(trace);
        FrameTextRow first(dc, room, 0, kW);
        ASSERT_TRUE(first.AtLeft(0, "abcd"));
        FrameTextRow row(dc, room, c.y, kW);
        EXPECT_EQ(row.AtLeft(c.x, c.text), c.drawn) << c.what;
    }
}

} // namespace
