/*
 * Stores pictures as ARGB images of one fixed size and gives their pixels back by index. Both ways
 * of adding copy through the same helper and differ only in whether there is a mask colour. An
 * alpha of 0 marks a masked pixel, which is read back as no colour.
 */
#include "platform/ui/ImageList.h"

#include "platform/gdi/ImageSurface.h"
#include "platform/gdi/private/PainterContext.h"
#include "platform/ui/private/ImageListImpl.h"

#include <algorithm>

namespace plat {

ImageList::ImageList(int width, int height) : impl_(std::make_unique<Impl>())
{
    // At least 1 by 1, since Qt makes a null image from a size of 0.
    impl_->width = std::max(width, 1);
    impl_->height = std::max(height, 1);
}

ImageList::~ImageList() = default;

int ImageList::width() const { return impl_->width; }
int ImageList::height() const { return impl_->height; }
int ImageList::count() const { return static_cast<int>(impl_->images.size()); }

namespace {

// Without a mask colour the comparison is false for every pixel. White filling counts as picture:
// a 10-pixel-wide surface in a 16-pixel-wide list gets white columns 10 to 15, and these turn
// transparent too when the mask is white.
QImage copyOf(ImageSurface& picture, int width, int height, std::optional<ColourRef> maskColour)
{
    QImage image(width, height, QImage::Format_ARGB32);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const bool inside = x < picture.width() && y < picture.height();
            const ColourRef colour = inside ? picture.pixel(x, y) : colours::White;
            image.setPixelColor(x, y, colour == maskColour ? QColor(Qt::transparent) : toQColor(colour));
        }
    }
    return image;
}

} // namespace

int ImageList::addMasked(ImageSurface& picture, ColourRef maskColour)
{
    impl_->images.push_back(copyOf(picture, impl_->width, impl_->height, maskColour));
    // Images are only appended, so an index handed out earlier keeps its meaning.
    return count() - 1;
}

int ImageList::add(ImageSurface& picture)
{
    impl_->images.push_back(copyOf(picture, impl_->width, impl_->height, std::nullopt));
    return count() - 1;
}

std::optional<ColourRef> ImageList::pixel(int index, int x, int y) const
{
    if (index < 0 || index >= count())
        return std::nullopt;
    const QImage& image = impl_->images[static_cast<std::size_t>(index)];
    if (!image.rect().contains(x, y))
        return std::nullopt;
    const QColor colour = image.pixelColor(x, y);
    if (colour.alpha() == 0)
        return std::nullopt;
    return fromQColor(colour);
}

} // namespace plat
