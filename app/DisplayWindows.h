// The display windows inside the main window's client: which kinds there
// are, where "Arrange Windows" puts them, and what the main window asks of
// the windows that later subsystems build (the bearing/time display, the
// waveform and spectrum windows, the map and the on-line identification).
//
// Those windows are made through DisplayWindowServices, which their
// subsystems install (the program installs the displays' own at start,
// InstallDisplayWindowServices); without them each is a plain, empty display
// window and the calls into the bearing/time display do nothing. The
// first- and second-level trigger windows (g_TriggerWindow,
// g_SecondLevelWindow) are made here.
//
// At most one window of each kind exists. DisplayWindow(kind) is the window
// while it exists, null once it is gone, also when the user closed it.
//
// Threads: GUI thread only.
#pragma once
#include "platform/core/Message.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>

namespace plat {
class MdiChild;
class MdiClient;
}
class OldClick;

enum class DisplayKind : int {
    BearingTime,
    Waveform,
    PowerSpectrum,
    FirstLevelTrigger,
    SecondLevelTrigger,
    Map,
    AutoId,
    CrossCorrelation,
    Count
};

// The title of each kind's window.
const char* DisplayTitle(DisplayKind kind);

class DisplayWindowServices {
public:
    virtual ~DisplayWindowServices() = default;
    // Makes the window of that kind (not a trigger window) in the client and
    // gives its MDI child; the client owns it. Null: not made.
    virtual plat::MdiChild* MakeWindow(DisplayKind kind, plat::MdiClient& client, const std::string& title);
    // A new click while detecting, for the waveform and spectrum windows:
    // here shown at once (OldClick::Show); the windows' own services show
    // the newest at screen rate.
    virtual void ShowNewClick(OldClick& click);
    // New clicks that wait for the windows' next frame are shown now.
    virtual void ShowWaitingClicks() {}
    // The bearing/time display; called only while it exists.
    virtual void BearingNewClick(OldClick&) {}
    virtual void BearingResetForNewFile() {}
    virtual void BearingRedraw(bool /*alsoPane*/) {}
    // The whole display, pane too, repainted with its next frame.
    virtual void BearingRedrawAtFrame() {}
    virtual void BearingAutoScroll(std::uint32_t /*samples*/) {}
    virtual void BearingUpdateDisplay(int /*mode*/) {}
    virtual void BearingRefresh() {}
    // A run has ended: the section it recorded is read back whole.
    virtual void BearingRunEnded() {}
    // TClickWave::ClearShownEnd; called only while the waveform window exists.
    virtual void WaveformClearShownEnd() {}
    // PlotWindow::UpdatePlot: repaints the map, recomputing its extent first
    // when asked, and its graph pane too when asked; called only while the
    // map exists.
    virtual void MapUpdatePlot(bool /*recomputeExtent*/, bool /*alsoGraph*/) {}
    // Events or the clicks' labels changed: the windows that draw events
    // (the bearing/time display, the map, the waveform window's event
    // texts) show them as they are stored now.
    virtual void ShowEventsAsStored() {}
};

DisplayWindowServices& displayWindowServices();
std::shared_ptr<DisplayWindowServices> installDisplayWindowServices(std::shared_ptr<DisplayWindowServices> services);

// The window of a kind while it exists in the main window's client.
plat::MdiChild* DisplayWindow(DisplayKind kind);
// Records the window made for a kind (null forgets it).
void SetDisplayWindow(DisplayKind kind, plat::MdiChild* window);

// Where "Arrange Windows" puts the four tiled windows in a client area of
// width x height: the bearing/time display over the top 56 %, the
// identification window (when shown) at its right quarter, the waveform and
// spectrum windows side by side below. The trigger windows stand in the
// bottom right corner side by side, first level right of second, at their
// own sizes as far as the band below the display is high, and the spectrum
// window ends where they start. Where the waveform and spectrum windows
// would not keep enough width beside them, the band's windows share its
// width equally, the trigger windows made narrower. None overlaps another;
// only a client without a band below the display leaves the trigger
// windows where they are (empty rects).
struct WindowRect {
    int left = 0, top = 0, right = 0, bottom = 0;
    bool operator==(const WindowRect&) const = default;
    bool empty() const { return right <= left || bottom <= top; }
};
struct WindowSize {
    int width = 0, height = 0;
};
struct ArrangedWindows {
    WindowRect bearing, autoId, waveform, power;
    std::array<WindowRect, 2> triggers{};   // first and second level
};
// The width the waveform and the spectrum windows each keep at least beside
// the trigger windows.
inline constexpr int kMinTiledWidth = 260;
// triggers: the sizes of the first- and second-level trigger windows, an
// empty size for one that is not shown.
ArrangedWindows ArrangeRects(int width, int height, bool autoIdShown, std::array<WindowSize, 2> triggers = {});
