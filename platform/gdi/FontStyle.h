// A font as a plain value. The system's named faces ("System", "Univers",
// "MS Sans Serif", "Arial"...) and an empty face all map to DejaVu Sans so
// that text measures and looks the same on a desktop and offscreen.
// Any thread.
#pragma once
#include <string>

namespace plat {

enum FontWeight : int {
    FontNormal = 400,
    FontBold = 700,
};

struct FontStyle {
    std::string face;         // empty: the system font
    int height = 0;           // pixels; 0 the default (16), negative means the same as positive
    int weight = FontNormal;  // 100..900
    bool italic = false;
    int escapement = 0;       // tenths of a degree anticlockwise; 900 writes upwards
    bool operator==(const FontStyle&) const = default;
};

// The pixel height a font draws with (the default when 0).
int fontPixelHeight(const FontStyle& font);

} // namespace plat
