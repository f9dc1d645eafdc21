// A small borderless pop-up of text lines at a point of the screen, in the
// desktop's tooltip colours and the default font: it takes neither the
// focus nor any input and stays until it is destroyed. Its width is fixed,
// its height that of its lines.
//
// Threads: GUI thread only.
#pragma once
#include "platform/gdi/Geometry.h"

#include <memory>
#include <string>
#include <vector>

namespace plat {

class InfoPopup {
public:
    // Shown at once with its top left corner at `at` (screen pixels).
    InfoPopup(const std::vector<std::string>& lines, Point at, int width);
    ~InfoPopup();
    InfoPopup(const InfoPopup&) = delete;
    InfoPopup& operator=(const InfoPopup&) = delete;

    std::vector<std::string> lines() const;
    Rect place() const;   // screen pixels
    bool isShown() const;
    // What the pop-up shows, as a PNG file; false when it cannot be written.
    bool grabToPng(const std::string& path) const;

    struct Impl;

private:
    std::unique_ptr<Impl> impl_;
};

} // namespace plat
