// One row of texts around a plot (above or below it). Texts are placed in
// order of importance; one that would come nearer than the gap to a text
// placed before it, or reach outside the row's bounds (the window's
// edges), is left out, so that a small window shows fewer texts rather
// than texts over each other or cut off, and a large one shows them all
// where they are put.
//
// Threads: GUI thread only (it draws).
#pragma once
#include "display/TextSpans.h"

#include <climits>
#include <string>

namespace plat {
class DrawContext;
}

class FrameTextRow {
public:
    // Texts are drawn with their tops at y, between left and right.
    FrameTextRow(plat::DrawContext& dc, int y, int gap, int left = INT_MIN, int right = INT_MAX)
        : dc_(dc), y_(y), spans_(gap, left, right)
    {
    }

    // The text with its left end at x, keeping `lead` pixels before it free
    // as well (for what the caller draws there); whether it was drawn.
    bool AtLeft(int x, const std::string& text, int lead = 0);
    // The text with its right end at x; whether it was drawn.
    bool AtRight(int x, const std::string& text);
    // The text centred on x; whether it was drawn.
    bool AtCentre(int x, const std::string& text);
    // The right end of the texts placed so far (0 while none is).
    int End() const { return spans_.End(); }

private:
    plat::DrawContext& dc_;
    int y_;
    TextSpans spans_;
};
