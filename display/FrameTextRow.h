// One row of texts around a plot (above or below it). Texts are placed in
// order of importance; one that would come nearer than the gap to a text
// placed before it is left out, so that a small window shows fewer texts
// rather than texts over each other, and a large one shows them all where
// they are put.
//
// Threads: GUI thread only (it draws).
#pragma once
#include <string>
#include <utility>
#include <vector>

namespace plat {
class DrawContext;
}

class FrameTextRow {
public:
    // Texts are drawn with their tops at y.
    FrameTextRow(plat::DrawContext& dc, int y, int gap) : dc_(dc), y_(y), gap_(gap) {}

    // The text with its left end at x, keeping `lead` pixels before it free
    // as well (for what the caller draws there); whether it was drawn.
    bool AtLeft(int x, const std::string& text, int lead = 0);
    // The text with its right end at x; whether it was drawn.
    bool AtRight(int x, const std::string& text);
    // The right end of the texts placed so far (0 while none is).
    int End() const { return end_; }

private:
    bool Take(int left, int right);

    plat::DrawContext& dc_;
    int y_;
    int gap_;
    int end_ = 0;
    std::vector<std::pair<int, int>> taken_;
};
