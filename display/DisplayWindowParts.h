// What the click display windows (waveform, power spectrum) share: the
// client area's handlers, following the night/day scheme with their plot
// pane, the rule for closing, and the set-up of the pane itself.
//
// Threads: GUI thread only.
#pragma once
#include "platform/core/Message.h"
#include "platform/gdi/Geometry.h"

#include <functional>

namespace plat {
class DrawContext;
class MdiChild;
class MdiClient;
class PaintWindow;
}
class DisplayClientArea;

// Refused while detecting or while a click file is open.
bool DisplayWindowMayClose();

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

// A plot pane: the cross cursor on white, repainted with each new scheme,
// and fitted to its owner's plot area on PlotMsgLayout (posted once now).
void SetUpPlotPane(plat::PaintWindow& pane, std::function<void()> fitToParent);
