#include "display/FrameTextRow.h"

#include "platform/gdi/DrawContext.h"

bool FrameTextRow::AtLeft(int x, const std::string& text, int lead)
{
    if (!spans_.Take(x - lead, x + dc_.textExtent(text).width))
        return false;
    dc_.setTextAlign({plat::TextHAlign::Left, plat::TextVAlign::Top});
    dc_.textOut(x, y_, text);
    return true;
}

bool FrameTextRow::AtRight(int x, const std::string& text)
{
    if (!spans_.Take(x - dc_.textExtent(text).width, x))
        return false;
    dc_.setTextAlign({plat::TextHAlign::Right, plat::TextVAlign::Top});
    dc_.textOut(x, y_, text);
    return true;
}

bool FrameTextRow::AtCentre(int x, const std::string& text)
{
    const int width = dc_.textExtent(text).width;
    if (!spans_.Take(x - width / 2, x - width / 2 + width))
        return false;
    dc_.setTextAlign({plat::TextHAlign::Centre, plat::TextVAlign::Top});
    dc_.textOut(x, y_, text);
    return true;
}
