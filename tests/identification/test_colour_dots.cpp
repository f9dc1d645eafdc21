// The colour dots of the event lists: one 16 x 16 image per event colour,
// image i a filled circle of colour i, clear around it whatever colour the
// dot before it had.
#include "display/ColourPalette.h"
#include "identification/EventImageLists.h"
#include "platform/ui/ImageList.h"

#include <gtest/gtest.h>

namespace {

TEST(ColourDots, OneDotPerEventColourOnAClearGround)
{
    const PaletteColours saved = ColourPalette;
    ColourPalette = DefaultColourPalette;
    ColourPalette[7] = plat::rgb(10, 200, 30);   // the list follows the palette in force
    const auto images = BuildColourDotImageList(16, 16);
    ASSERT_EQ(images->count(), kPaletteSize);
    EXPECT_EQ(images->width(), 16);
    EXPECT_EQ(images->height(), 16);
    for (int i = 0; i < kPaletteSize; ++i) {
        SCOPED_TRACE(i);
        const plat::ColourRef colour = ColourPalette[static_cast<std::size_t>(i)];
        for (auto [x, y] : {std::pair{8, 8}, {4, 8}, {11, 8}, {8, 5}, {8, 10}})
            EXPECT_EQ(images->pixel(i, x, y), colour) << x << "," << y;
        // Outside the circle (2, 3) - (14, 13) nothing shows, also where an
        // earlier dot was drawn on the same picture.
        for (auto [x, y] : {std::pair{0, 0}, {1, 8}, {15, 8}, {8, 1}, {8, 14}, {2, 3}, {13, 12}})
            EXPECT_EQ(images->pixel(i, x, y), std::nullopt) << x << "," << y;
    }
    ColourPalette = saved;
}

} // namespace
