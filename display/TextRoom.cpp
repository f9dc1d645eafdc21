/*
 * Decides whether a label may be drawn, keeping labels inside the bounds and clear of reserved
 * areas, lines and one another. Text works out the box with the context's current font and
 * alignment, asks Take for it and draws only if it is granted. Granted boxes are remembered, so
 * earlier labels win over later ones. KeepFree affects only the labels that come after it.
 */
#include "display/TextRoom.h"

#include "platform/gdi/DrawContext.h"

#include <algorithm>

namespace {

// Whether the segment from a to b passes through the box (Liang-Barsky
// clipping of the segment to the box).
bool SegmentMeets(plat::Point a, plat::Point b, const plat::Rect& box)
{
    // The part of the segment still inside, as fractions of its length. For (0,5) to (10,5) and a
    // box from x 2 to 6, it shrinks to 0.2 to 0.6; once t0 passes t1 nothing is left.
    double t0 = 0.0, t1 = 1.0;
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double p[] = {-dx, dx, -dy, dy};
    const double q[] = {static_cast<double>(a.x - box.left), static_cast<double>(box.right - a.x),
                        static_cast<double>(a.y - box.top), static_cast<double>(box.bottom - a.y)};
    for (int i = 0; i < 4; ++i) {
        // Parallel to this edge: on it or outside it the segment cannot meet the box, and the
        // division below would be by zero.
        if (p[i] == 0.0) {
            if (q[i] <= 0.0)
                return false;
            continue;
        }
        const double t = q[i] / p[i];
        if (p[i] < 0.0)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
        if (t0 > t1)
            return false;
    }
    return true;
}

// Boxes that merely touch do not overlap. With gapX 4, a box ending at 50 clashes with one
// starting at 53, but not with one at 54.
bool Overlap(const plat::Rect& a, const plat::Rect& b, int gapX, int gapY)
{
    return a.left < b.right + gapX && b.left < a.right + gapX && a.top < b.bottom + gapY && b.top < a.bottom + gapY;
}

} // namespace

void TextRoom::KeepFree(const plat::Rect& area)
{
    if (!area.isEmpty())
        free_.push_back(area);
}

void TextRoom::KeepFree(std::span<const plat::Point> line)
{
    if (!line.empty())
        lines_.emplace_back(line.begin(), line.end());
}

bool TextRoom::Meets(const plat::Rect& box) const
{
    if (std::any_of(free_.begin(), free_.end(), [&](const plat::Rect& area) { return Overlap(box, area, 0, 0); }))
        return true;
    for (const std::vector<plat::Point>& line : lines_) {
        // A single point makes no segment, so it is tested by itself.
        if (line.size() == 1 && box.contains(line.front()))
            return true;
        for (std::size_t i = 1; i < line.size(); ++i)
            if (SegmentMeets(line[i - 1], line[i], box))
                return true;
    }
    return false;
}

// A refused box is not recorded and leaves the room unchanged. The gaps apply only between placed
// labels.
bool TextRoom::Take(const plat::Rect& box, int gapX, int gapY)
{
    const bool inside = box.left >= bounds_.left && box.top >= bounds_.top && box.right <= bounds_.right &&
                        box.bottom <= bounds_.bottom;
    if (!inside || Meets(box) ||
        std::any_of(taken_.begin(), taken_.end(),
                    [&](const plat::Rect& placed) { return Overlap(box, placed, gapX, gapY); }))
        return false;
    taken_.push_back(box);
    return true;
}

// Needs text with a character other than a blank, or the ends would come out reversed; Text checks
// this first.
plat::Rect TextRoom::BoxOf(plat::DrawContext& dc, int x, int y, const std::string& text)
{
    const int width = dc.textExtent(text).width;
    const plat::TextMetrics metrics = dc.textMetrics();
    const plat::TextAlign align = dc.textAlign();
    // The cell along the text from its reference point, and across it; the
    // blanks at its ends show nothing and take no room.
    const std::size_t first = std::min(text.find_first_not_of(' '), text.size());
    const std::size_t last = text.find_last_not_of(' ') + 1;
    // Right-aligned text 40 wide with a leading blank of 4 runs from -36 to 0.
    const int start = (align.h == plat::TextHAlign::Left ? 0 : align.h == plat::TextHAlign::Centre ? -width / 2 : -width) +
                      dc.textExtent(text.substr(0, first)).width;
    const int end = start - dc.textExtent(text.substr(0, first)).width + dc.textExtent(text.substr(0, last)).width;
    const int across = align.v == plat::TextVAlign::Top        ? 0
                       : align.v == plat::TextVAlign::Baseline ? -metrics.ascent
                                                                : -metrics.height;
    // With baseline alignment, ascent 10 and height 13, the box reaches from x - 10 to x + 3.
    if (dc.font().escapement == 900)
        // Running upwards: along the text is up the window, across it to the right.
        return {x + across, y - end, x + across + metrics.height, y - start};
    return {x + start, y + across, x + end, y + across + metrics.height};
}

bool TextRoom::Text(plat::DrawContext& dc, int x, int y, const std::string& text, int gap)
{
    // The gap counts along the running direction only, so neighbours in the other direction may
    // touch.
    const bool upwards = dc.font().escapement == 900;
    if (text.find_first_not_of(' ') == std::string::npos ||
        !Take(BoxOf(dc, x, y, text), upwards ? 0 : gap, upwards ? gap : 0))
        return false;
    dc.textOut(x, y, text);
    return true;
}
