// The two plot panes of the cross-correlation window: XCPlot1 draws the two
// correlated segments aligned at the cursor lag (blue segment 0, red
// segment 1, upside down while "Invert Channel" is checked); XCPlot2 draws
// the correlation function (red) with a dotted cursor and lets the operator
// drag the cursor. Both read everything from their owner.
//
// Threads: GUI thread only.
#pragma once
#include "platform/ui/PaintWindow.h"

class TextRoom;
class XCorrWin;

class XCPlot1 : public plat::PaintWindow {
public:
    XCPlot1(XCorrWin& owner, plat::WindowHandle parent);
    void paint(plat::DrawContext& dc, const plat::Rect& dirty) override;
    void Redraw();

private:
    // The two segments, kept free of the pane's title.
    void DrawWaveforms(plat::DrawContext& dc, int w, int h, int n, TextRoom& room);

    XCorrWin& owner_;
};

class XCPlot2 : public plat::PaintWindow {
public:
    XCPlot2(XCorrWin& owner, plat::WindowHandle parent);
    void paint(plat::DrawContext& dc, const plat::Rect& dirty) override;
    void mouseDown(const plat::MouseEvent& e) override;
    void mouseMove(const plat::MouseEvent& e) override;
    void mouseUp(const plat::MouseEvent& e) override;
    void Redraw();
    // Repaints the strip between the cursor last drawn and the cursor lag now.
    void InvalidateCursorStrip();
    double PixelsPerBin() const;
    // x of a lag's cursor line.
    int CursorX(int lag) const;
    int LagDrawn() const { return lagDrawn_; }

private:
    XCorrWin& owner_;
    int lagDrawn_ = 0;
    bool dragging_ = false;
};
