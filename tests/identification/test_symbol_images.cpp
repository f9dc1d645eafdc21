// The symbol pictures of the forms' lists: the 17 plot symbol shapes in
// black on white, and the current click types' symbols in their colours
// (none without click types); and a picture of the three image lists side
// by side.
#include "display/ColourPalette.h"
#include "display/PlotSymbols.h"
#include "session/ClickIdSettings.h"
#include "identification/EventImageLists.h"
#include "platform/gdi/ImageSurface.h"
#include "platform/ui/ImageList.h"

#include <gtest/gtest.h>

#include <utility>

namespace {

// The click-identification settings of a test, installed while it lives.
class ScopedClickTypes {
public:
    ScopedClickTypes() : saved_(std::exchange(g_ClickIdSettings, &settings_)) {}
    ~ScopedClickTypes() { g_ClickIdSettings = saved_; }
    void add(const char* name, int symbol, plat::ColourRef colour)
    {
        auto type = std::make_shared<TClickIdSet>();
        type->Type = name;
        type->Symbol = symbol;
        type->Colour = colour;
        settings_.normalTypes.push_back(std::move(type));
    }
    TClickIdSettings settings_{TClickIdSettings::NoFiles{}};

private:
    TClickIdSettings* saved_;
};

TEST(SymbolImages, ShapesAreBlackSymbolsOnWhite)
{
    const auto shapes = BuildSymbolShapeImageList(16, 16);
    ASSERT_EQ(shapes->count(), 17);
    // A filled square covers the centre and leaves the edge white; the
    // picture has no transparent pixel.
    EXPECT_EQ(shapes->pixel(SymbolSquare, 8, 8), plat::colours::Black);
    EXPECT_EQ(shapes->pixel(SymbolSquare, 0, 0), plat::colours::White);
    EXPECT_EQ(shapes->pixel(SymbolCircle, 8, 8), plat::colours::Black);
}

TEST(SymbolImages, ClickTypeSymbolsFollowTheTypeList)
{
    ScopedClickTypes types;
    types.settings_.idScheme = ClickIdNormal;
    EXPECT_EQ(BuildSymbolImageList(16, 16), nullptr) << "no click types";
    types.settings_.idScheme = ClickIdNone;
    types.add("Sperm whale", SymbolSquare, plat::rgb(200, 0, 0));
    EXPECT_EQ(BuildSymbolImageList(16, 16), nullptr) << "a scheme without a type list";

    types.settings_.idScheme = ClickIdNormal;
    types.add("Porpoise", SymbolDiamond, plat::rgb(0, 0, 200));
    const auto images = BuildSymbolImageList(16, 16);
    ASSERT_NE(images, nullptr);
    ASSERT_EQ(images->count(), 2);
    EXPECT_EQ(images->pixel(0, 8, 8), plat::rgb(200, 0, 0));
    EXPECT_EQ(images->pixel(1, 8, 8), plat::rgb(0, 0, 200));
    EXPECT_EQ(images->pixel(1, 0, 0), plat::colours::White);
}

// Row 1 the colour dots, row 2 the shapes, row 3 the click types, each
// image at twice its size on a grey ground.
TEST(SymbolImages, PictureOfTheThreeImageLists)
{
    ScopedClickTypes types;
    types.settings_.idScheme = ClickIdNormal;
    const std::pair<const char*, int> kinds[] = {{"Sperm whale", SymbolSquare}, {"Porpoise", SymbolDiamond},
                                                 {"Dolphin", SymbolTriangleUp}, {"Beaked whale", SymbolStar},
                                                 {"Echo", SymbolCross}};
    for (std::size_t i = 0; i < std::size(kinds); ++i)
        types.add(kinds[i].first, kinds[i].second, DefaultColourPalette[i * 4 + 1]);
    const PaletteColours saved = std::exchange(ColourPalette, DefaultColourPalette);
    const std::shared_ptr<plat::ImageList> lists[] = {BuildColourDotImageList(16, 16),
                                                      BuildSymbolShapeImageList(16, 16), BuildSymbolImageList(16, 16)};
    constexpr int scale = 2, cell = 16 * scale + 4;
    plat::ImageSurface picture(kPaletteSize * cell + 4, 3 * cell + 4);
    picture.context().fillRect(plat::Rect{0, 0, picture.width(), picture.height()},
                               plat::BrushStyle{plat::rgb(212, 208, 200), plat::BrushSolid});
    for (int row = 0; row < 3; ++row)
        for (int index = 0; index < lists[row]->count(); ++index)
            for (int y = 0; y < 16 * scale; ++y)
                for (int x = 0; x < 16 * scale; ++x)
                    if (auto colour = lists[row]->pixel(index, x / scale, y / scale))
                        picture.context().setPixel(4 + index * cell + x, 4 + row * cell + y, *colour);
    EXPECT_TRUE(picture.savePng(std::string(VELMORA_BUILD_DIR) + "/identification_image_lists.png"));
    ColourPalette = saved;
}

} // namespace
