// The MDI child "Automatic Identification": it runs the on-line click-train
// identification while detection runs (AutoIdTrains) and shows its
// bearing/ICI histogram (AutoIdPlot), the colour legend (SpectrumScale) and
// the ICI axis under the histogram. Laid out beside the bearing/time
// display, its bearing rows line up with that display's bearing axis; the
// display, its pane and the window itself post AutoIdMsgLayout to it
// whenever their geometry changes.
//
// Life: made closed-and-idle by the main window's client, started at every
// section start (a fresh histogram, timers 666 and 667), stopped at every
// section end (every train ended, the classified ones announced, all
// deleted; the histogram stays on screen). Timer 666 fades and repaints
// the histogram every second, timer 667 ends trains idle for five seconds.
// At most one exists; g_AutoIdWindow points to it while it does.
//
// Threads: GUI thread only.
#pragma once
#include "app/SonadexMDIChild.h"
#include "session/AutoIdTrains.h"
#include "platform/gdi/Geometry.h"
#include "platform/gdi/TextLayout.h"

#include <cstdint>
#include <memory>
#include <string>

namespace plat {
class DrawContext;
class PaintWindow;
}
class AutoIdClientArea;
class AutoIdPlot;
class OldClick;
class SpectrumScale;

// The window's layout message; distinct from the plot panes' PlotMsgLayout.
inline constexpr std::uint32_t AutoIdMsgLayout = 1524;

class AutoIdWindow : public TSonadexMDIChild {
public:
    AutoIdWindow(plat::MdiClient& client, const std::string& title);
    ~AutoIdWindow() override;

    // Closing is refused while identification is switched on and detection
    // runs or a click file is open.
    bool canClose() override { return CanClose(); }
    bool CanClose() const;
    bool Start();
    void Stop();
    bool IsRunning() const { return running_; }
    void NewClick(OldClick& click);
    void CloseIdleTrains(std::uint32_t ms) { trains_.CloseIdleTrains(ms); }
    // Fades every row and shows the histogram again at once.
    void DecayAll();
    // Places the pane and the legend beside the bearing/time display.
    void Layout();
    // The ICI axis and its title under the pane.
    void Paint(plat::DrawContext& dc);

    AutoIdTrains& Trains() { return trains_; }
    const IdHisto* Histogram() const { return trains_.Histogram(); }
    AutoIdPlot& Plot() const { return *plot_; }
    SpectrumScale& Legend() const { return *legend_; }
    plat::PaintWindow& Area() const;
    const plat::Rect& PaneRect() const { return pane_; }

private:
    void EvTimer(plat::WParam id);

    AutoIdClientArea* area_;
    std::unique_ptr<AutoIdPlot> plot_;
    std::unique_ptr<SpectrumScale> legend_;
    AutoIdTrains trains_;
    bool running_ = false;
    plat::TextMetrics metrics_;
    plat::Rect pane_{};
};

extern AutoIdWindow* g_AutoIdWindow;

// What the main window calls. At every section start: the window follows
// "Run automatic Online Whale Identification" (made or destroyed, the
// windows then arranged) and, when it exists, starts; true then.
bool ShowAutoIdWindow();
// At every section end: stops the window when it exists.
void AutoIdStop();
// Asks the window, when it exists, to lay itself out again: the bearing/time
// display, its pane and its scroll bar call it when their geometry changes.
void PostAutoIdLayout();
// For every click stored processed, after it is linked as newest and
// before it is written: the window, when it exists, takes it.
void AutoIdNewClick(OldClick& click);
