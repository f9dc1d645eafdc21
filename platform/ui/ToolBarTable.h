// A tool bar as a data table, left to right: command buttons by command id
// (with an optional glyph; without one a small glyph is drawn from the
// button's label), blank separators n pixels wide, and text gadgets by id
// with their width in characters.
//
// Threads: plain data, read on the GUI thread when a frame builds a tool bar.
#pragma once
#include <cstdint>
#include <span>

namespace plat {

// A glyph bitmap: rows of 0xAARRGGBB pixels, top row first.
struct Glyph {
    int width = 0;
    int height = 0;
    const std::uint32_t* pixels = nullptr;
};

struct ToolBarEntry {
    enum Kind : std::uint8_t { Button, Separator, TextGadget };

    Kind kind = Button;
    std::uint32_t id = 0;      // command id of a button, gadget id of a text gadget
    int width = 0;             // separator: pixels; text gadget: characters
    const char* label = "";    // drawn on a button without a glyph
    const Glyph* glyph = nullptr;
    const char* hint = "";     // empty: the frame's hint lookup by id
};

using ToolBarTable = std::span<const ToolBarEntry>;

} // namespace plat
