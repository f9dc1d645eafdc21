// A tool bar as a data table, left to right: command buttons by command id
// (with a picture given as SVG text; a button without one shows its label),
// blank separators n pixels wide, and text gadgets by id with their least
// width in characters.
//
// Threads: plain data, read on the GUI thread when a frame builds a tool bar.
#pragma once
#include <cstdint>
#include <span>

namespace plat {

struct ToolBarEntry {
    enum Kind : std::uint8_t { Button, Separator, TextGadget };

    Kind kind = Button;
    std::uint32_t id = 0;        // command id of a button, gadget id of a text gadget
    int width = 0;               // separator: pixels; text gadget: characters
    const char* label = "";      // a button's text where no menu item names the command
    const char* icon = nullptr;  // a button's picture, SVG text
    const char* hint = "";       // empty: the frame's hint lookup by id
};

using ToolBarTable = std::span<const ToolBarEntry>;

} // namespace plat
