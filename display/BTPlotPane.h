// The window of the bearing/time plot pane: a child window with a client
// edge, cross cursor and a horizontal scroll bar, painted by its BTPlot.
// It hands its plot the left button, the mouse moves and wheel, the scroll
// bar and the keys; keys pressed in the pane and keys the main window sends on
// (WM_KEYDOWN, WM_KEYUP) take the same way. Its response table: 104-106 go
// on to the display, 107 zooms right out, 108-110 set the key repeat, and
// the pop-up menus' commands go to BTPlot::Command.
// Threads: GUI thread only.
#pragma once
#include "platform/ui/PaintWindow.h"

class BTPlot;

class BTPlotPane : public plat::PaintWindow {
public:
    BTPlotPane(BTPlot& plot, plat::Window& parent);

    void paint(plat::DrawContext& dc, const plat::Rect& dirty) override;
    void sizeChanged(int clientWidth, int clientHeight) override;
    void mouseDown(const plat::MouseEvent& e) override;
    void mouseUp(const plat::MouseEvent& e) override;
    void mouseMove(const plat::MouseEvent& e) override;
    void mouseDoubleClick(const plat::MouseEvent& e) override;
    void mouseHover(const plat::MouseEvent& e) override;
    void mouseLeave() override;
    void mouseWheel(const plat::MouseEvent& e, int delta) override;
    void focusLost() override;
    bool keyDown(std::uint32_t key, unsigned keys, bool repeat) override;
    bool keyUp(std::uint32_t key, unsigned keys) override;
    void scrolled(plat::ScrollBarKind bar, plat::ScrollAction action, int position) override;

private:
    BTPlot& plot_;
};
