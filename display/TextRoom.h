// Where the texts of one window or pane stand in one paint. Texts are
// placed in order of importance: one is drawn only inside the bounds (the
// window's client area), clear of the texts drawn before it and of the
// areas and lines kept free for what else is drawn there (a pane, a trace);
// otherwise it is left out, so that a small window shows fewer texts rather
// than texts over each other, over the picture or cut off, and a large one
// shows them all where they are put.
//
// Threads: GUI thread only (it draws).
#pragma once
#include "platform/gdi/Geometry.h"

#include <climits>
#include <span>
#include <string>
#include <vector>

namespace plat {
class DrawContext;
}

class TextRoom {
public:
    // Texts anywhere (bounds from the caller's own rules).
    TextRoom() = default;
    explicit TextRoom(const plat::Rect& bounds) : bounds_(bounds) {}

    // No text may meet the area, nor the line through the points.
    void KeepFree(const plat::Rect& area);
    void KeepFree(std::span<const plat::Point> line);

    // The text at (x, y) as the context's alignment and font place it
    // (running upwards with an escapement of 900), kept `gap` pixels away
    // from the texts before it along its line; whether it was drawn.
    bool Text(plat::DrawContext& dc, int x, int y, const std::string& text, int gap = 0);
    // The box the text would fill there.
    static plat::Rect BoxOf(plat::DrawContext& dc, int x, int y, const std::string& text);
    // Takes the box when it is inside the bounds, `gapX` and `gapY` pixels
    // clear of every box taken before and clear of the free areas and
    // lines; whether it was taken.
    bool Take(const plat::Rect& box, int gapX = 0, int gapY = 0);

private:
    bool Meets(const plat::Rect& box) const;

    plat::Rect bounds_{INT_MIN / 2, INT_MIN / 2, INT_MAX / 2, INT_MAX / 2};
    std::vector<plat::Rect> taken_;
    std::vector<plat::Rect> free_;
    std::vector<std::vector<plat::Point>> lines_;
};
