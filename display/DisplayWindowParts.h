// What the click display windows (waveform, power spectrum) share: the
// client area's handlers, following the night/day scheme with their plot
// pane, the global that names each while it lives, the rule for closing,
// and the set-up of the pane itself.
//
// Threads: GUI thread only.
#pragma once
#include "display/DisplayClientArea.h"
#include "platform/core/Message.h"
#include "platform/gdi/Geometry.h"

#include <functional>
#include <optional>
#include <string>

namespace plat {
class DrawContext;
class MdiChild;
class MdiClient;
class PaintWindow;
}
// Refused while detecting or while a click file is open.
bool DisplayWindowMayClose();

// Asks for a text file to write, in the click-file folder (new names are
// allowed; an existing file is replaced only after the dialog's overwrite
// prompt), and writes the text made by `text` into it. A file that cannot be
// opened is named in an "Error" box with the icon given; a failed write (a
// full disk) is told as the other text outputs tell it.
void SaveTextFileAs(plat::WindowHandle owner, const std::function<std::string()>& text, unsigned icon = 0);

// The client area paints, resizes and takes the right press and the left
// double-click through the window's operations.
struct ClientAreaHandlers {
    std::function<void(plat::DrawContext&)> paint;
    std::function<void()> size;
    std::function<void(plat::Point)> rightPress;
    std::function<void()> leftDoubleClick;
};
void ConnectClientArea(DisplayClientArea& area, ClientAreaHandlers handlers);

// The window follows the scheme from the MDI client and hands it on to its
// pane; the client area is repainted with each new scheme. Undone when this
// object goes, which must be before the pane and the area go.
class NightDayFollower {
public:
    NightDayFollower(plat::MdiClient& client, plat::MdiChild& window, plat::PaintWindow& area,
                     plat::PaintWindow& pane);
    ~NightDayFollower();
    NightDayFollower(const NightDayFollower&) = delete;
    NightDayFollower& operator=(const NightDayFollower&) = delete;

private:
    plat::WindowHandle window_;
    plat::WindowHandle pane_;
};

// A window's ties while it lives: the global that names it and the
// night/day following of it, its client area and its pane. Made once the
// pane exists; on going it stops following the scheme, detaches the client
// area and clears the global, in that order. Declared after the pane, so
// that the pane goes after it.
template <class Window>
class DisplayWindowTies {
public:
    DisplayWindowTies(Window*& global, plat::MdiClient& client, Window& window, DisplayClientArea& area,
                      plat::PaintWindow& pane)
        : global_(global), window_(window), area_(area)
    {
        global = &window;
        nightDay_.emplace(client, window, area, pane);
    }
    ~DisplayWindowTies()
    {
        nightDay_.reset();
        area_.Detach();
        if (global_ == &window_)
            global_ = nullptr;
    }
    DisplayWindowTies(const DisplayWindowTies&) = delete;
    DisplayWindowTies& operator=(const DisplayWindowTies&) = delete;

private:
    Window*& global_;
    Window& window_;
    DisplayClientArea& area_;
    std::optional<NightDayFollower> nightDay_;
};

// A plot pane: the cross cursor on white, repainted with each new scheme,
// and fitted to its owner's plot area on PlotMsgLayout (posted once now).
void SetUpPlotPane(plat::PaintWindow& pane, std::function<void()> fitToParent);
