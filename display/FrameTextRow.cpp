/*
 * Each public call sets the alignment first, because Place measures and draws the text with the
 * same x.
 */
#include "display/FrameTextRow.h"

#include "platform/gdi/DrawContext.h"

#include <algorithm>

bool FrameTextRow::Place(int left, int x, const std::string& text)
{
    plat::Rect box = TextRoom::BoxOf(dc_, x, y_, text);
    // Widens the box to cover the lead; with no lead, right-aligned and centred boxes already
    // start at or before x.
    box.left = std::min(box.left, left);
    const bool nearOne = std::any_of(taken_.begin(), taken_.end(), [&](const std::pair<int, int>& placed) {
        // With a gap of 4 and a text at 10 to 50, a box starting at 53 is refused, one at 54 fits.
        return box.left < placed.second + gap_ && placed.first < box.right + gap_;
    });
    // Room is taken only after the row test passes.
    if (nearOne || !room_.Take(box))
        return false;
    dc_.textOut(x, y_, text);
    taken_.emplace_back(box.left, box.right);
    end_ = std::max(end_, box.right);
    return true;
}

bool FrameTextRow::AtLeft(int x, const std::string& text, int lead)
{
    dc_.setTextAlign({plat::TextHAlign::Left, plat::TextVAlign::Top});
    return Place(x - lead, x, text);
}

bool FrameTextRow::AtRight(int x, const std::string& text)
{
    dc_.setTextAlign({plat::TextHAlign::Right, plat::TextVAlign::Top});
    return Place(x, x, text);
}

bool FrameTextRow::AtCentre(int x, const std::string& text)
{
    dc_.setTextAlign({plat::TextHAlign::Centre, plat::TextVAlign::Top});
    return Place(x, x, text);
}
