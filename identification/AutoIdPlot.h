// The panes of the identification window: AutoIdPlot shows the bearing/ICI
// histogram as an image (one band per bearing row, one column per ICI
// column, each cell in the colour of its weight), SpectrumScale beside it
// the 51 colours of the scale, bottom to top, without text.
//
// Both are child windows of the identification window's client area with
// a sunken edge and a cross-hair cursor; the plot is black, the legend
// white. The plot draws only while the identification window is shown and
// has a histogram, and paints only the rows that meet the area to paint.
//
// Threads: GUI thread only.
#pragma once
#include "platform/gdi/BrushStyle.h"
#include "platform/ui/PaintWindow.h"

#include <array>

class AutoIdWindow;

class AutoIdPlot : public plat::PaintWindow {
public:
    AutoIdPlot(const AutoIdWindow& owner, plat::WindowHandle parent);

    void paint(plat::DrawContext& dc, const plat::Rect& dirty) override;
    void sizeChanged(int clientWidth, int clientHeight) override;
    // Asks for one bearing row to be painted again; nothing before the
    // first paint with a histogram.
    void RedrawRow(int row);
    // Paints the whole pane at once.
    void Redraw();
    const plat::BrushStyle& Brush(int k) const;

private:
    const AutoIdWindow& owner_;
    std::array<plat::BrushStyle, 51> brushes_{};
    // From the last paint with a histogram: pixels per column and per row.
    double columnWidth_ = 0.0;
    double rowHeight_ = 0.0;
};

class SpectrumScale : public plat::PaintWindow {
public:
    SpectrumScale(const AutoIdPlot& plot, plat::WindowHandle parent);
    void paint(plat::DrawContext& dc, const plat::Rect& dirty) override;
    void sizeChanged(int clientWidth, int clientHeight) override;

private:
    const AutoIdPlot& plot_;
};
