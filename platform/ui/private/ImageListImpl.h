// Private to platform_gui: the toolkit's side of an image list.
#pragma once
#include "platform/ui/ImageList.h"

#include <QImage>

#include <vector>

namespace plat {

struct ImageList::Impl {
    int width = 16;
    int height = 16;
    std::vector<QImage> images;   // ARGB, transparent where masked
};

} // namespace plat
