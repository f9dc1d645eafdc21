/*
 * Draws plot symbols and event colour dots into off-screen pictures and collects them in image
 * lists. The two symbol lists go through AddSymbolImage and DrawSymbolPicture, with a new picture
 * per image, and keep their white background; the dot list reuses one picture and masks the white
 * out. An image's position is its meaning: palette index, symbol number or place in the type list,
 * so the loops must add in that order.
 */
#include "identification/EventImageLists.h"

#include "display/ColourPalette.h"
#include "display/PlotSymbols.h"
#include "session/ClickIdSettings.h"
#include "platform/gdi/ImageSurface.h"
#include "platform/ui/ImageList.h"

namespace {

// Symbols 0 to 16; the symbol menu of the click type form uses numbers up to 16 as image indices.
constexpr int kSymbolShapes = 17;

// Symbol `symbol` in `colour` on a white picture, added to the list as it is.
void AddSymbolImage(plat::ImageList& images, int symbol, plat::ColourRef colour)
{
    plat::ImageSurface picture(images.width(), images.height());
    DrawSymbolPicture(picture, symbol, colour, plat::colours::White);
    images.add(picture);
}

} // namespace

void DrawSymbolPicture(plat::ImageSurface& picture, int symbol, plat::ColourRef colour, plat::ColourRef background)
{
    const int width = picture.width();
    const int height = picture.height();
    plat::DrawContext& dc = picture.context();
    dc.fillRect(plat::Rect{0, 0, width, height}, plat::BrushStyle{background, plat::BrushSolid});
    plat::SelectedPen pen(dc, plat::PenStyle{colour, 1, plat::PenSolid});
    plat::SelectedBrush brush(dc, plat::BrushStyle{colour, plat::BrushSolid});
    // A 16 x 16 picture puts the symbol at 8, 8 with size 14 x 14, which leaves a margin at the
    // edges.
    DrawSymbolOnCanvas(dc, width / 2, height / 2, symbol, width - 2, height - 2, true);
}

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
        // The box is the same each time, so no earlier colour shows: for 16 x 16 it runs from 2, 3
        // to 14, 13.
        dc.ellipse(2, 3, width - 2, height - 3);
        images->addMasked(picture, plat::colours::White);
    }
    return images;
}

std::shared_ptr<plat::ImageList> BuildSymbolShapeImageList(int width, int height)
{
    auto images = std::make_shared<plat::ImageList>(width, height);
    for (int symbol = 0; symbol < kSymbolShapes; ++symbol)
        AddSymbolImage(*images, symbol, plat::colours::Black);
    return images;
}

std::shared_ptr<plat::ImageList> BuildSymbolImageList(int width, int height)
{
    const ClickIdList* types = g_ClickIdSettings ? g_ClickIdSettings->GetTypeList() : nullptr;
    if (!types || types->empty())
        return nullptr;
    auto images = std::make_shared<plat::ImageList>(width, height);
    for (const auto& type : *types)
        AddSymbolImage(*images, type->Symbol, type->Colour);
    return images;
}
