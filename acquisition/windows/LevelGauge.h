// A vertical gauge of the trigger windows: a sunken slot filled from the
// bottom in proportion to its value within its range, in its bar colour,
// with the value written under the bar top when a format is given. The
// window that holds it places it and paints it with its own client area.
//
// Threads: GUI thread only.
#pragma once
#include "platform/gdi/DrawContext.h"

#include <string>

class LevelGauge {
public:
    LevelGauge(int minimum, int maximum, int value, plat::ColourRef bar, const char* format = nullptr);

    void SetRect(const plat::Rect& rect) { rect_ = rect; }
    const plat::Rect& Rect() const { return rect_; }
    // Held to the range. True when the gauge shows something new.
    bool SetValue(int value);
    bool SetBarColour(plat::ColourRef colour);
    void SetBackground(plat::ColourRef colour) { background_ = colour; }
    int Value() const { return value_; }
    plat::ColourRef BarColour() const { return bar_; }
    // The height of the bar inside the slot, in pixels.
    int BarHeight() const;

    void Paint(plat::DrawContext& dc) const;

private:
    int minimum_;
    int maximum_;
    int value_;
    plat::ColourRef bar_;
    plat::ColourRef background_;
    const char* format_;
    plat::Rect rect_{};
};
