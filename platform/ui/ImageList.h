// A list of small pictures of one size, addressed by index from 0: the
// images that list views show beside their rows and pop-up menus beside
// their items. A picture is added from an offscreen surface, as it is or
// with the pixels of a mask colour made transparent, so that the row's
// background shows around the shape.
//
// Threads: GUI thread only.
#pragma once
#include "platform/gdi/Colour.h"

#include <memory>
#include <optional>

namespace plat {

class ImageSurface;

class ImageList {
public:
    ImageList(int width, int height);
    ~ImageList();
    ImageList(const ImageList&) = delete;
    ImageList& operator=(const ImageList&) = delete;

    int width() const;
    int height() const;
    int count() const;

    // Adds the picture's top-left width x height pixels (white where the
    // surface is smaller), every pixel of maskColour made transparent; the
    // new image's index.
    int addMasked(ImageSurface& picture, ColourRef maskColour);
    // Adds the picture's top-left width x height pixels as they are.
    int add(ImageSurface& picture);
    // The colour of a pixel of an image; nothing where it is transparent or
    // outside the image, or for an index that is not in the list.
    std::optional<ColourRef> pixel(int index, int x, int y) const;

    struct Impl;
    const Impl& impl() const { return *impl_; }

private:
    std::unique_ptr<Impl> impl_;
};

} // namespace plat
