// The small pictures of the event and click-type lists of the forms: the
// colour dots, one filled circle per event colour, which a list view shows
// beside each event by its colour index; the plot symbol shapes in black,
// by symbol number; and the symbols of the current click types, each in
// its type's colour, in type-list order.
//
// Threads: GUI thread only.
#pragma once
#include "platform/gdi/Colour.h"

#include <memory>

namespace plat {
class ImageList;
class ImageSurface;
}

// Plot symbol `symbol` in `colour` (pen and brush) on `background`, centred
// and sized (width - 2) x (height - 2) on the whole picture.
void DrawSymbolPicture(plat::ImageSurface& picture, int symbol, plat::ColourRef colour, plat::ColourRef background);

// 25 images of width x height, image i a filled circle in event colour i of
// ColourPalette, on a transparent background. The caller owns the list.
std::shared_ptr<plat::ImageList> BuildColourDotImageList(int width, int height);
// 17 images, image k plot symbol k drawn black on white, centred, sized
// (width - 2) x (height - 2).
std::shared_ptr<plat::ImageList> BuildSymbolShapeImageList(int width, int height);
// One image per click type of the current identification scheme, in list
// order: its symbol in its colour on white, as the shapes are drawn. Null
// when the scheme has no click types.
std::shared_ptr<plat::ImageList> BuildSymbolImageList(int width, int height);
