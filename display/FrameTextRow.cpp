#include "display/FrameTextRow.h"

#include "platform/gdi/DrawContext.h"

#include <algorithm>

bool FrameTextRow::AtLeft(int x, const std::string& text, int lead)
{
    if (!Take(x - lead, x + dc_.textExtent(text).width))
        return false;
    dc_.setTextAlign({plat::TextHAlign::Left, plat::TextVAlign::Top});
    dc_.textOut(x, y_, text);
    return true;
}

bool FrameTextRow::AtRight(int x, const std::string& text)
{
    if (!Take(x - dc_.textExtent(text).width, x))
        return false;
    dc_.setTextAlign({plat::TextHAlign::Right, plat::TextVAlign::Top});
    dc_.textOut(x, y_, text);
    return true;
}

bool FrameTextRow::Take(int left, int right)
{
    const bool clear = std::none_of(taken_.begin(), taken_.end(), [&](const std::pair<int, int>& placed) {
        return left < placed.second + gap_ && placed.first < right + gap_;
    });
    if (clear) {
        taken_.emplace_back(left, right);
        end_ = std::max(end_, right);
    }
    return clear;
}
