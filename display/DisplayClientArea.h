// The client area of a display window that paints itself: it hands its
// painting, its size changes and the mouse presses on it to its window
// through the handlers the window sets (none set: nothing happens), and it
// knows the metrics of the stock font a paint starts with.
//
// Threads: GUI thread only.
#pragma once
#include "platform/ui/PaintWindow.h"

#include <functional>

class DisplayClientArea : public plat::PaintWindow {
public:
    explicit DisplayClientArea(plat::ColourRef background) { setBackground(background); }

    std::function<void(plat::DrawContext&)> onPaint;
    std::function<void()> onSize;
    std::function<void(const plat::MouseEvent&)> onMouseDown;
    std::function<void(const plat::MouseEvent&)> onDoubleClick;
    // The window is going: nothing more reaches it.
    void Detach();

    void paint(plat::DrawContext& dc, const plat::Rect&) override;
    void sizeChanged(int, int) override;
    void mouseDown(const plat::MouseEvent& e) override;
    void mouseDoubleClick(const plat::MouseEvent& e) override;
};

// The system's inactive-border grey, behind the display windows' plots.
inline constexpr plat::ColourRef kInactiveBorderGrey = 0xB4B4B4;

// Metrics of the font every paint starts with.
plat::TextMetrics StockFontMetrics();
