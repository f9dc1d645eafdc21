// A menu as a data table: pop-ups opened by Popup and closed by End, items by
// command id, separators. Texts keep their '&' mnemonics; a "\t" splits off
// the accelerator text shown on the right. The hint of an item is shown in
// the frame's status bar while the item is highlighted.
//
// Threads: plain data, read on the GUI thread when a frame builds its menu.
#pragma once
#include <cstdint>
#include <span>

namespace plat {

struct MenuEntry {
    enum Kind : std::uint8_t { Item, Separator, Popup, End };
    enum Flags : std::uint8_t {
        None = 0,
        Greyed = 0x1,       // item starts disabled
        Checked = 0x2,      // item starts with a check mark
        WindowList = 0x4,   // pop-up that lists the open MDI children at its end
    };

    Kind kind = Item;
    std::uint32_t id = 0;          // command id of an item; 0 for pop-ups
    const char* text = "";
    const char* hint = "";         // empty: the frame's hint lookup by id
    std::uint8_t flags = None;
};

using MenuTable = std::span<const MenuEntry>;

} // namespace plat
