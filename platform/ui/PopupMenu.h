// A pop-up (context) menu shown at a point of a window: items by command id
// with their check mark and greyed state, optionally a small picture from
// an image list in front of the text, and separators. Tracking waits
// until the user chooses an item or dismisses the menu, and returns the
// chosen id (0 for none; greyed items cannot be chosen).
//
// Tests answer menus instead of the user with setChooser(): the chooser sees
// the items and returns the id to choose (0 dismisses).
//
// Threads: GUI thread only.
#pragma once
#include "platform/core/Message.h"
#include "platform/gdi/Geometry.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace plat {

class ImageList;

struct PopupItem {
    std::uint32_t id = 0;   // 0: a separator
    std::string text;       // with its '&' mnemonic
    bool checked = false;
    bool greyed = false;
    std::shared_ptr<const ImageList> images;   // the item's picture: image `image` of
    int image = -1;                            // this list (none: no picture)
};

class PopupMenu {
public:
    void append(std::uint32_t id, const std::string& text, bool checked = false, bool greyed = false);
    // An item with image `image` of the list in front of its text; the menu
    // keeps the list while it lives.
    void appendWithImage(std::uint32_t id, const std::string& text, std::shared_ptr<const ImageList> images,
                         int image, bool checked = false, bool greyed = false);
    void appendSeparator();
    const std::vector<PopupItem>& items() const { return items_; }

    // Shows the menu with its top left corner at `at` in the window's client
    // coordinates and returns the chosen id, 0 when none was chosen.
    std::uint32_t track(WindowHandle window, Point at) const;
    // As track(), then posts WM_COMMAND with the chosen id to the target.
    std::uint32_t trackAndPost(WindowHandle window, Point at, WindowHandle target) const;

    using Chooser = std::function<std::uint32_t(const std::vector<PopupItem>& items)>;
    // Installs the chooser (empty: the user again); returns the one replaced.
    static Chooser setChooser(Chooser chooser);
    // For pictures: the next menu shown to the user is saved as a PNG file
    // once it is on the screen, and then dismissed (nothing chosen).
    static void grabNextShownTo(const std::string& path);

private:
    std::vector<PopupItem> items_;
};

} // namespace plat
