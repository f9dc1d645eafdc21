// Reading the filter plots back as pixels: where the response frame falls
// in a picture of a given size, and how many pixels in the gain and phase
// curves' own colours lie inside and outside a plot's area (lines are drawn
// without smoothing, so a curve pixel has exactly its pen's colour).
#pragma once
#include "acquisition/windows/FilterPlotScales.h"
#include "platform/gdi/ImageSurface.h"

struct CurvePixels {
    int inside = 0;
    int outside = 0;
};

inline bool IsCurveColour(plat::ColourRef c)
{
    return c == plat::rgb(255, 0, 0) || c == plat::rgb(0, 224, 0);
}

// The frame PaintFilterResponse lays out in a client of that size.
inline plat::Rect FrameFor(plat::Size client, bool showPhase)
{
    plat::ImageSurface measure(1, 1);
    plat::SelectedFont font(measure.context(), plat::FontStyle{});
    const plat::TextMetrics m = measure.context().textMetrics();
    return ResponseFrame(client, m.height, m.aveCharWidth, showPhase);
}

// pixelAt(x, y) gives the colour at each point of a picture of that size.
template <class PixelAt>
CurvePixels CountCurvePixels(plat::Size size, const plat::Rect& area, PixelAt pixelAt)
{
    CurvePixels n;
    for (int y = 0; y < size.height; ++y)
        for (int x = 0; x < size.width; ++x)
            if (IsCurveColour(pixelAt(x, y)))
                ++(area.contains({x, y}) ? n.inside : n.outside);
    return n;
}
