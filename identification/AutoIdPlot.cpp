/*
 * Draws the histogram image and the colour legend beside it. The plot takes histogram, geometry
 * and half-life from its AutoIdWindow at each paint and turns every cell's weight into one of its
 * prepared brushes; the legend borrows the same brushes, so both show the same colours. A paint
 * also records the row height, which RedrawRow needs to find a row's pixels.
 */
#include "identification/AutoIdPlot.h"

#include "identification/AutoIdAxis.h"
#include "identification/AutoIdWindow.h"
#include "platform/gdi/Colour.h"
#include "platform/gdi/DrawContext.h"

#include <algorithm>

AutoIdPlot::AutoIdPlot(const AutoIdWindow& owner, plat::WindowHandle parent)
    : plat::PaintWindow(parent, plat::Rect{}), owner_(owner)
{
    // The brushes are made once, as a paint needs one for every cell. AutoIdColourCount must not
    // exceed the 51 places of brushes_.
    for (int k = 0; k < AutoIdColourCount; ++k)
        brushes_[static_cast<std::size_t>(k)] = {AutoIdScaleColour(k), plat::BrushSolid};
    setBackground(plat::colours::Black);
    setCursor(plat::CursorShape::Cross);
}

const plat::BrushStyle& AutoIdPlot::Brush(int k) const
{
    // An index outside the scale gets the nearest end colour instead of reading past the array.
    return brushes_[static_cast<std::size_t>(std::clamp(k, 0, AutoIdColourCount - 1))];
}

void AutoIdPlot::paint(plat::DrawContext& dc, const plat::Rect& dirty)
{
    const IdHisto* histo = owner_.Histogram();
    if (!histo || !owner_.isVisible())
        return;
    const int width = clientWidth(), height = clientHeight();
    const int rows = histo->NBearing(), columns = histo->NIci();
    columnWidth_ = static_cast<double>(width) / columns;
    rowHeight_ = static_cast<double>(height) / rows;
    const double halfLife = histo->Geometry().halfLife;
    for (int b = 0; b < rows; ++b) {
        // The cell in column 0 stands for its whole row when testing against the area to paint.
        // Leaving the loop at the first row below that area relies on rows running downwards as b
        // grows.
        const plat::Rect band = HistogramCell(b, 0, width, height, rows, columns);
        if (band.bottom <= dirty.top)
            continue;
        if (band.top >= dirty.bottom)
            break;
        for (int i = 0; i < columns; ++i)
            dc.fillRect(HistogramCell(b, i, width, height, rows, columns),
                        Brush(AutoIdColourIndex(histo->Cell(b, i), halfLife)));
    }
}

void AutoIdPlot::sizeChanged(int, int) { invalidate(clientRect()); }

void AutoIdPlot::RedrawRow(int row)
{
    // The height is 0 until a histogram has been painted.
    if (!(rowHeight_ > 0.0))
        return;
    const int top = static_cast<int>(row * rowHeight_);
    invalidate({0, top, clientWidth(), static_cast<int>(top + rowHeight_)});
}

void AutoIdPlot::Redraw()
{
    invalidate(clientRect());
    repaintNow();
}

// Keeps a reference to the plot for its brushes, so the plot must outlive the legend.
SpectrumScale::SpectrumScale(const AutoIdPlot& plot, plat::WindowHandle parent)
    : plat::PaintWindow(parent, plat::Rect{}), plot_(plot)
{
    setBackground(plat::colours::White);
    setCursor(plat::CursorShape::Cross);
}

void SpectrumScale::paint(plat::DrawContext& dc, const plat::Rect&)
{
    for (int k = 0; k < AutoIdColourCount; ++k)
        dc.fillRect(LegendBand(k, clientWidth(), clientHeight()), plot_.Brush(k));
}

void SpectrumScale::sizeChanged(int, int) { invalidate(clientRect()); }
