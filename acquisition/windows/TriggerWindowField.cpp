/*
 * Paints the one-line text fields of the trigger windows and the sunken box around values. A value
 * field draws the box first and puts its text in the rectangle that comes back, while a caption
 * only clears its background.
 */
#include "acquisition/windows/TriggerWindowField.h"

namespace {
constexpr plat::ColourRef Shadow = plat::rgb(128, 128, 128);
constexpr plat::ColourRef Light = plat::rgb(255, 255, 255);
} // namespace

plat::Rect DrawSunkenEdge(plat::DrawContext& dc, const plat::Rect& r, plat::ColourRef background)
{
    // The fills overlap, so their order matters: shadow everywhere, light on the outer lower and
    // right pixels, then the background two pixels in. A 20 by 10 box at the origin keeps 2, 2,
    // 18, 8 as its inside.
    dc.fillRect(r, plat::BrushStyle{Shadow});
    // The lower and right edges catch the light.
    dc.fillRect({r.left + 1, r.bottom - 1, r.right, r.bottom}, plat::BrushStyle{Light});
    dc.fillRect({r.right - 1, r.top + 1, r.right, r.bottom}, plat::BrushStyle{Light});
    const plat::Rect inside{r.left + SunkenEdge, r.top + SunkenEdge, r.right - SunkenEdge, r.bottom - SunkenEdge};
    if (!inside.isEmpty())
        dc.fillRect(inside, plat::BrushStyle{background});
    return inside;
}

void TriggerWindowField::Paint(plat::DrawContext& dc, plat::ColourRef background) const
{
    // A field that has not been given a rectangle yet is empty and paints nothing.
    if (rect_.isEmpty())
        return;
    plat::Rect inside = rect_;
    if (kind_ == Kind::Caption)
        dc.fillRect(rect_, plat::BrushStyle{background});
    else
        inside = DrawSunkenEdge(dc, rect_, plat::colours::White);
    const bool right = kind_ == Kind::RightValue;
    const plat::TextAlign previousAlign =
        dc.setTextAlign({right ? plat::TextHAlign::Right : plat::TextHAlign::Left, plat::TextVAlign::Top});
    const plat::BackgroundMode previousMode = dc.setBackgroundMode(plat::BackgroundMode::Transparent);
    const plat::ColourRef previousColour = dc.setTextColour(plat::colours::Black);
    // With right alignment x is the end of the text, hence the right side less one pixel.
    dc.textOut(right ? inside.right - 1 : inside.left + 1, inside.top, text_);
    dc.setTextColour(previousColour);
    dc.setBackgroundMode(previousMode);
    dc.setTextAlign(previousAlign);
}
