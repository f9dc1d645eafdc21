// A value field of the trigger windows: a line of text the window shows in
// its client area, plain (a caption) or in a sunken box (a value, aligned
// left or right), and the sunken edge the gauges and graphs share.
//
// Threads: GUI thread only.
#pragma once
#include "platform/gdi/DrawContext.h"

#include <string>

// Width of the sunken edge, in pixels.
inline constexpr int SunkenEdge = 2;

// Draws a sunken edge just inside r and fills what it encloses with the
// background; returns the inside.
plat::Rect DrawSunkenEdge(plat::DrawContext& dc, const plat::Rect& r, plat::ColourRef background);

class TriggerWindowField {
public:
    enum class Kind { Caption, Value, RightValue };

    TriggerWindowField(Kind kind, std::string text) : kind_(kind), text_(std::move(text)) {}

    void SetRect(const plat::Rect& rect) { rect_ = rect; }
    const plat::Rect& Rect() const { return rect_; }
    void SetText(std::string text) { text_ = std::move(text); }
    const std::string& Text() const { return text_; }

    // background: the window's, behind a caption; a value box is white.
    void Paint(plat::DrawContext& dc, plat::ColourRef background) const;

private:
    Kind kind_;
    std::string text_;
    plat::Rect rect_{};
};
