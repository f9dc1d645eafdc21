// One row of texts around a plot (above or below it), in the room of the
// window's texts. Texts are placed in order of importance; one that would
// come nearer than the gap to a text placed before it in the row, meet any
// other text of the window or what the room keeps free, or reach outside
// the room's bounds (the window's edges) is left out, so that a small
// window shows fewer texts rather than texts over each other or cut off,
// and a large one shows them all where they are put.
//
// Threads: GUI thread only (it draws).
#pragma once
#include "display/TextRoom.h"

#include <string>
#include <utility>
#include <vector>

namespace plat {
class DrawContext;
}

class FrameTextRow {
public:
    // Texts are drawn with their tops at y.
    FrameTextRow(plat::DrawContext& dc, TextRoom& room, int y, int gap) : dc_(dc), room_(room), y_(y), gap_(gap) {}

    // The text with its left end at x, keeping `lead` pixels before it free
    // as well (for what the caller draws there); whether it was drawn.
    bool AtLeft(int x, const std::string& text, int lead = 0);
    // The text with its right end at x; whether it was drawn.
    bool AtRight(int x, const std::string& text);
    // The text centred on x; whether it was drawn.
    bool AtCentre(int x, const std::string& text);
    // The right end of the texts placed so far (0 while none is).
    int End() const { return end_; }

private:
    bool Place(int left, int x, const std::string& text);

    plat::DrawContext& dc_;
    TextRoom& room_;
    int y_;
    int gap_;
    int end_ = 0;
    // The stretches of the row its texts take.
    std::vector<std::pair<int, int>> taken_;
};
