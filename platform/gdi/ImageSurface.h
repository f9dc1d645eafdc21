// An offscreen picture with a drawing context on it: for drawing that is
// saved or copied rather than shown, and for tests that read pixels back.
// It starts filled with white.
//
// Threads: one thread at a time (Qt allows painting images off the GUI thread).
#pragma once
#include "platform/gdi/DrawContext.h"

#include <memory>
#include <string>

namespace plat {

class ImageSurface {
public:
    ImageSurface(int width, int height);
    ~ImageSurface();
    ImageSurface(const ImageSurface&) = delete;
    ImageSurface& operator=(const ImageSurface&) = delete;

    int width() const;
    int height() const;
    // The context stays valid as long as the surface.
    DrawContext& context();
    // The colour at (x, y) as 0x00BBGGRR; what is drawn so far counts.
    ColourRef pixel(int x, int y);
    bool savePng(const std::string& path);

    struct Impl;
    Impl& impl() { return *impl_; }

private:
    std::unique_ptr<Impl> impl_;
};

} // namespace plat
