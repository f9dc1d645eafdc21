// The small pictures of the event lists of the forms: the colour dots, one
// filled circle per event colour, which a list view shows beside each event
// by its colour index. The symbol shapes and the click types' symbols come
// with the labelling forms.
//
// Threads: GUI thread only.
#pragma once
#include <memory>

namespace plat {
class ImageList;
}

// 25 images of width x height, image i a filled circle in event colour i of
// ColourPalette, on a transparent background. The caller owns the list.
std::shared_ptr<plat::ImageList> BuildColourDotImageList(int width, int height);
