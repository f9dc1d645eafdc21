/*
 * Holds a value within a fixed range and draws it as a bar rising from the bottom of a sunken
 * slot. The setters for value and bar colour report whether anything changed, so the owner can
 * skip a needless repaint; Paint works only from the stored state.
 */
#include "acquisition/windows/LevelGauge.h"

#include "acquisition/windows/TriggerWindowField.h"
#include "acquisition/windows/TriggerWindowScales.h"

#include <algorithm>

// The maximum is kept at least one above the minimum, so BarHeight cannot divide by zero. The
// format pointer is stored, not its text, so the string must outlive the gauge.
LevelGauge::LevelGauge(int minimum, int maximum, int value, plat::ColourRef bar, const char* format)
    : minimum_(minimum), maximum_(std::max(maximum, minimum + 1)), value_(std::clamp(value, minimum, maximum)),
      bar_(bar), background_(plat::colours::White), format_(format)
{
}

// Compares the clamped values: with a maximum of 100, going from 120 to 130 reports no change.
bool LevelGauge::SetValue(int value)
{
    const int held = std::clamp(value, minimum_, maximum_);
    const bool changed = held != value_;
    value_ = held;
    return changed;
}

bool LevelGauge::SetBarColour(plat::ColourRef colour)
{
    const bool changed = colour != bar_;
    bar_ = colour;
    return changed;
}

// With 80 pixels inside, a range of 0 to 100 and a value of 25, the bar is 80 * 25 / 100 = 20
// pixels high. The product is formed in long long so that it cannot overflow an int.
int LevelGauge::BarHeight() const
{
    const int inside = std::max(rect_.height() - 2 * SunkenEdge, 0);
    return static_cast<int>(static_cast<long long>(inside) * (value_ - minimum_) / (maximum_ - minimum_));
}

void LevelGauge::Paint(plat::DrawContext& dc) const
{
    if (rect_.isEmpty())
        return;
    const plat::Rect inside = DrawSunkenEdge(dc, rect_, background_);
    const int bar = BarHeight();
    if (bar > 0)
        dc.fillRect({inside.left, inside.bottom - bar, inside.right, inside.bottom}, plat::BrushStyle{bar_});
    if (!format_)
        return;
    // The context belongs to the caller, so alignment and background mode are put back afterwards.
    // The text stands at the foot of the slot, over the bar.
    const plat::TextAlign previousAlign = dc.setTextAlign({plat::TextHAlign::Centre, plat::TextVAlign::Bottom});
    const plat::BackgroundMode previousMode = dc.setBackgroundMode(plat::BackgroundMode::Transparent);
    dc.textOut((inside.left + inside.right) / 2, inside.bottom - 1, FormatNumber(format_, value_));
    dc.setBackgroundMode(previousMode);
    dc.setTextAlign(previousAlign);
}
