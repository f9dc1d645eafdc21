/*
 * Runs the identification window: clicks go through NewClick to the trains, which name the
 * histogram row to repaint, and two timers fade the histogram and end idle trains. Layout places
 * plot and legend to match the bearing/time display, and Paint draws the axis around the resulting
 * pane. The free functions at the end reach the window through g_AutoIdWindow and do without it
 * when there is none. Layout requests are posted as AutoIdMsgLayout, so they run from the message
 * loop and not inside the event that caused them.
 */
#include "identification/AutoIdWindow.h"

#include "app/DisplayWindows.h"
#include "display/BearingTimeDisplay.h"
#include "display/TextRoom.h"
#include "identification/AutoIdAxis.h"
#include "identification/AutoIdPlot.h"
#include "model/CommandIds.h"
#include "model/OpenFileState.h"
#include "model/SettingsBlocks.h"
#include "platform/core/MessageCore.h"
#include "platform/core/Seams.h"
#include "platform/gdi/DrawContext.h"
#include "platform/gdi/ImageSurface.h"
#include "session/ProgramShell.h"

#include <algorithm>
#include <utility>

AutoIdWindow* g_AutoIdWindow = nullptr;

static_assert(AutoIdMsgLayout != PlotMsgLayout, "the two layout messages must not meet");

namespace {

// The grey of the MDI workspace, behind the panes and the axis.
constexpr plat::ColourRef AppWorkspaceGrey = 0xABABAB;

// Idle trains are looked for every 2 seconds and ended after 5, so a train usually ends 5 to 7
// seconds after its last activity.
enum : std::uint32_t {
    DecayTimer = 666,
    DecayEveryMs = 1000,
    IdleTimer = 667,
    IdleCheckEveryMs = 2000,
    IdleAfterMs = 5000,
};

// The metrics of the layer's default font, the one a paint starts with.
plat::TextMetrics DefaultFontMetrics()
{
    // One pixel is enough, since the image serves only to get a drawing context to ask.
    plat::ImageSurface surface(1, 1);
    return surface.context().textMetrics();
}

} // namespace

// The window's client area: it paints the axis and tells the window when
// its size changed.
class AutoIdClientArea : public plat::PaintWindow {
public:
    AutoIdClientArea() { setBackground(AppWorkspaceGrey); }
    void SetOwner(AutoIdWindow* owner) { owner_ = owner; }
    void paint(plat::DrawContext& dc, const plat::Rect&) override
    {
        if (owner_)
            owner_->Paint(dc);
    }
    void sizeChanged(int, int) override
    {
        // Posted and not called directly, so the new layout starts after this size change has been
        // dealt with.
        if (owner_)
            plat::postMessage(owner_->handle(), AutoIdMsgLayout);
        invalidate(clientRect());
    }

private:
    // Null until the window's constructor has made its panes, and again once its destructor
    // begins; the area then paints no axis and asks for no layout.
    AutoIdWindow* owner_ = nullptr;
};

// The base class takes ownership of the client area, and area_ is only a typed pointer to it. The
// area gets its owner last, because Layout and Paint rely on members set up before that.
AutoIdWindow::AutoIdWindow(plat::MdiClient& client, const std::string& title)
    : TSonadexMDIChild(client, title, std::make_unique<AutoIdClientArea>()),
      area_(static_cast<AutoIdClientArea*>(&clientWindow())), metrics_(DefaultFontMetrics())
{
    plot_ = std::make_unique<AutoIdPlot>(*this, area_->handle());
    legend_ = std::make_unique<SpectrumScale>(*plot_, area_->handle());
    onMessage(AutoIdMsgLayout, [this](plat::WParam, plat::LParam) -> plat::LResult {
        Layout();
        return 0;
    });
    onMessage(plat::WM_TIMER, [this](plat::WParam id, plat::LParam) -> plat::LResult {
        EvTimer(id);
        return 0;
    });
    area_->SetOwner(this);
    g_AutoIdWindow = this;
    plat::postMessage(handle(), AutoIdMsgLayout);
}

// The area is cut off first so that it cannot call into a half-destroyed window. The legend goes
// before the plot because it holds a reference to it.
AutoIdWindow::~AutoIdWindow()
{
    area_->SetOwner(nullptr);
    legend_.reset();
    plot_.reset();
    if (g_AutoIdWindow == this)
        g_AutoIdWindow = nullptr;
    Stop();
}

plat::PaintWindow& AutoIdWindow::Area() const { return *area_; }

// Looks at the saved switch first: with identification off the window may close at any time, even
// with a click file open.
bool AutoIdWindow::CanClose() const
{
    if (g_AutoIdParams.runOnline == 0)
        return true;
    return plat::applicationMode() != 2 && !g_ClickFile;
}

// A second start ends the old run first, so its trains are closed before their histogram is
// replaced. The histogram is built from g_AutoIdParams here, which is why changed settings wait
// for the next start.
bool AutoIdWindow::Start()
{
    if (running_)
        Stop();
    trains_.NewHistogram(g_AutoIdParams);
    running_ = true;
    plat::setTimer(handle(), DecayTimer, DecayEveryMs);
    plat::setTimer(handle(), IdleTimer, IdleCheckEveryMs);
    return true;
}

// The trains are ended while their events still exist; only then are the events deleted. There is
// no test of running_, so the clean-up also happens for a window that was never started.
void AutoIdWindow::Stop()
{
    plat::killTimer(handle(), DecayTimer);
    plat::killTimer(handle(), IdleTimer);
    trains_.EndAllTrains();
    VCEvent::DeleteAll();
    running_ = false;
}

void AutoIdWindow::NewClick(OldClick& click)
{
    // A click that yields no row repaints nothing. The plot is tested too because the destructor
    // releases it before the trains.
    if (const std::optional<int> row = trains_.NewClick(click); row && plot_)
        plot_->RedrawRow(*row);
}

void AutoIdWindow::DecayAll()
{
    IdHisto* histo = trains_.Histogram();
    if (!histo)
        return;
    histo->DecayAll();
    area_->invalidate();
    area_->repaintNow();
    plot_->Redraw();
}

void AutoIdWindow::EvTimer(plat::WParam id)
{
    if (id == DecayTimer)
        DecayAll();
    else if (id == IdleTimer)
        CloseIdleTrains(IdleAfterMs);
}

void AutoIdWindow::Layout()
{
    // Comes before the early return, so the axis is repainted even when there is no display to
    // line up with.
    area_->invalidate();
    if (!g_BearingDisplay)
        return;
    // Beside the display the window takes its height, which moves the
    // bottom edge only; a window of that height already is left alone, so
    // the size change this causes lays out once more and stops there.
    plat::MdiChild* display = g_BearingDisplay->Window();
    if (!isMaximized() && display && display->height() != height())
        resize(width(), display->height());
    const plat::Rect plotRect = g_BearingDisplay->GetLayout().frame;
    const plat::PaintWindow* displayPane = g_BearingDisplay->Plot().Pane();
    // Outer height minus client height is the thickness of the sunken edge, top and bottom
    // together. A plot 204 high with a client height of 200 gives 4, and a display pane with 300
    // client pixels then asks for a plot of 304, which leaves 300 for the rows.
    const int border = plot_->height() - plot_->clientHeight();
    AutoIdLayoutInput in;
    in.clientWidth = area_->clientWidth();
    in.clientHeight = area_->clientHeight();
    in.charWidth = metrics_.aveCharWidth;
    in.charHeight = metrics_.height;
    in.maximised = isMaximized();
    in.plotTop = plotRect.top;
    in.plotHeight = displayPane ? displayPane->clientHeight() + border : plotRect.height();
    const AutoIdPanes panes = LayoutAutoIdPanes(in);
    pane_ = panes.pane;
    // A window too small for the panes can give negative sizes, which are raised to 0.
    for (auto [window, rect] : {std::pair<plat::PaintWindow*, plat::Rect>{plot_.get(), panes.pane},
                                {legend_.get(), panes.legend}})
        window->setGeometry(rect.left, rect.top, std::max(rect.width(), 0), std::max(rect.height(), 0));
}

void AutoIdWindow::Paint(plat::DrawContext& dc)
{
    const IdHisto* histo = Histogram();
    if (!histo || !isVisible())
        return;
    dc.setBackgroundMode(plat::BackgroundMode::Transparent);
    // The texts stand around the pane, in the window; one that does not fit
    // there (the title in a pane narrower than it, the axis values below a
    // pane that reaches the window's foot) is left out rather than cut.
    TextRoom room(Area().clientRect());
    // pane_ comes from the last Layout and is kept clear of text, as the plot covers that part.
    room.KeepFree(pane_);
    dc.setTextAlign({plat::TextHAlign::Centre, plat::TextVAlign::Top});
    // Labels are measured in the font of this very paint, so the tick layout works with their true
    // widths.
    const auto labelWidth = [&dc](const std::string& label) { return dc.textExtent(label).width; };
    for (const IciTick& tick : IciAxisTicks(histo->Geometry(), pane_, labelWidth)) {
        dc.moveTo(tick.x, pane_.bottom);
        dc.lineTo(tick.x, pane_.bottom + tick.length);
        room.Text(dc, tick.x, pane_.bottom + LabelGap, tick.label);
    }
    dc.setTextAlign({plat::TextHAlign::Right, plat::TextVAlign::Top});
    room.Text(dc, pane_.right, 2, IciAxisTitle);
}

bool ShowAutoIdWindow()
{
    ProgramShell& shell = programShell();
    const plat::WindowHandle client = shell.MainWindow();
    if (!client)
        return false;
    // Windows are rearranged only when one was made or closed. If the switch and the window
    // already agree, the existing window is just started again.
    const bool on = g_AutoIdParams.runOnline != 0;
    plat::MdiChild* window = DisplayWindow(DisplayKind::AutoId);
    if (on && !window) {
        shell.ShowAutoIdWindow();
        plat::postMessage(client, plat::WM_COMMAND, CmArrangeWindowsId);
    } else if (!on && window) {
        shell.CloseAutoIdWindow();
        plat::postMessage(client, plat::WM_COMMAND, CmArrangeWindowsId);
    }
    // False without a window, which is the normal result when identification is switched off.
    return g_AutoIdWindow && g_AutoIdWindow->Start();
}

void AutoIdStop()
{
    if (g_AutoIdWindow)
        g_AutoIdWindow->Stop();
}

void PostAutoIdLayout()
{
    if (g_AutoIdWindow)
        plat::postMessage(g_AutoIdWindow->handle(), AutoIdMsgLayout);
}

void AutoIdNewClick(OldClick& click)
{
    if (g_AutoIdWindow)
        g_AutoIdWindow->NewClick(click);
}
