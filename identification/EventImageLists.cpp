#include "identification/EventImageLists.h"

#include "display/ColourPalette.h"
#include "platform/gdi/ImageSurface.h"
#include "platform/ui/ImageList.h"

std::shared_ptr<plat::ImageList> BuildColourDotImageList(int width, int height)
{
    auto images = std::make_shared<plat::ImageList>(width, height);
    // One picture drawn over and over, each dot covering the last: what is
    // still white around the dot is the mask, and so transparent.
    plat::ImageSurface picture(width, height);
    plat::DrawContext& dc = picture.context();
    for (int i = 0; i < kPaletteSize; ++i) {
        const plat::ColourRef colour = ColourPalette[static_cast<std::size_t>(i)];
        plat::SelectedPen pen(dc, plat::PenStyle{colour, 1, plat::PenSolid});
        plat::SelectedBrush brush(dc, plat::BrushStyle{colour, plat::BrushSolid});
        dc.ellipse(2, 3, width - 2, height - 3);
        images->addMasked(picture, plat::colours::White);
    }
    return images;
}
