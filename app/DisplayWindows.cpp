// Display-window management of the MDI client: creating the display and
// trigger windows, arranging them and destroying them with the click file.
#include "app/DisplayWindows.h"

#include "acquisition/windows/RealTimeAnal.h"
#include "acquisition/windows/T2Display.h"
#include "app/SonadexApp.h"
#include "app/SonadexMDIChild.h"
#include "app/SonadexMDIClient.h"
#include "model/CommandIds.h"
#include "model/ConfigurationName.h"
#include "model/GpsThing.h"
#include "model/OldClick.h"
#include "model/OpenFileState.h"
#include "model/SettingsBlocks.h"
#include "platform/core/Seams.h"
#include "platform/ui/MdiClient.h"
#include "session/EventDatabase.h"

#include <algorithm>

namespace {

constexpr std::size_t KindCount = static_cast<std::size_t>(DisplayKind::Count);

constexpr std::array<const char*, KindCount> Titles{
    "Bearing Time Display", "Click Waveform",  "Power Spectrum",           "First Level Trigger",
    "Second Level Trigger", "Tracked Clicks", "Automatic Identification", "Cross Correlation",
};

// The share of the client's height that the top band takes, and of its
// width that the bearing/time display keeps beside the identification window.
constexpr double TopBandShare = 0.56;
constexpr double AutoIdShare = 0.25;

std::array<plat::MdiChild*, KindCount> g_Windows{};
bool g_AutoIdShown = true;

constexpr std::array<DisplayKind, 2> kTriggerKinds{DisplayKind::FirstLevelTrigger, DisplayKind::SecondLevelTrigger};

// A trigger window's own size (as it opened, or as the user made it), kept
// while the arrangement has it smaller, so that it takes that size again
// where the client has room.
class TriggerSize {
public:
    WindowSize Own(const plat::MdiChild& window)
    {
        if (&window != window_ || window.width() != placed_.width || window.height() != placed_.height) {
            window_ = &window;
            own_ = placed_ = {window.width(), window.height()};
        }
        return own_;
    }
    void Placed(const plat::MdiChild& window) { placed_ = {window.width(), window.height()}; }

private:
    const plat::MdiChild* window_ = nullptr;
    WindowSize own_, placed_;
};
std::array<TriggerSize, 2> g_TriggerSizes;

std::shared_ptr<DisplayWindowServices>& Installed()
{
    static std::shared_ptr<DisplayWindowServices> services = std::make_shared<DisplayWindowServices>();
    return services;
}

bool IsChildOf(const plat::MdiClient& client, const plat::MdiChild* window)
{
    const std::vector<plat::MdiChild*> children = client.children();
    return std::find(children.begin(), children.end(), window) != children.end();
}

// Restored from an icon or from full size, so that a placement takes.
void Restore(plat::MdiChild& window) { window.restore(); }

// restoreIcons: a minimised window is brought back too ("Arrange Windows"),
// not when the windows only follow the client's size.
void Place(plat::MdiChild* window, const WindowRect& rect, bool restoreIcons)
{
    if (!window || (window->isMinimized() && !restoreIcons))
        return;
    Restore(*window);
    window->setGeometry(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
}

} // namespace

const char* DisplayTitle(DisplayKind kind) { return Titles.at(static_cast<std::size_t>(kind)); }

void DisplayWindowServices::ShowNewClick(OldClick& click)
{
    click.Show(true);
}

plat::MdiChild* DisplayWindowServices::MakeWindow(DisplayKind, plat::MdiClient& client, const std::string& title)
{
    return &client.createChild<TSonadexMDIChild>(title);
}

DisplayWindowServices& displayWindowServices() { return *Installed(); }

std::shared_ptr<DisplayWindowServices> installDisplayWindowServices(std::shared_ptr<DisplayWindowServices> services)
{
    auto previous = Installed();
    Installed() = services ? std::move(services) : std::make_shared<DisplayWindowServices>();
    return previous;
}

plat::MdiChild* DisplayWindow(DisplayKind kind)
{
    plat::MdiChild*& window = g_Windows.at(static_cast<std::size_t>(kind));
    // A window the user closed is gone from the client: forget it.
    if (window && (!g_MainWindow || !IsChildOf(*g_MainWindow, window)))
        window = nullptr;
    return window;
}

void SetDisplayWindow(DisplayKind kind, plat::MdiChild* window) { g_Windows.at(static_cast<std::size_t>(kind)) = window; }

ArrangedWindows ArrangeRects(int width, int height, bool autoIdShown, std::array<WindowSize, 2> triggers)
{
    const int top = static_cast<int>(height * TopBandShare);
    const int half = width / 2;
    ArrangedWindows out;
    out.bearing = {0, 0, width, top};
    if (autoIdShown) {
        const int split = static_cast<int>((1.0 - AutoIdShare) * width);
        out.bearing.right = split;
        out.autoId = {split, 0, width, top};
    }
    out.waveform = {0, top, half, height};
    out.power = {half, top, width, height};
    // The trigger windows from the right edge leftwards, at most their own
    // size and the band's height; the tiled two share what is left. Where
    // that would leave them too narrow, every window of the band gets an
    // equal share of its width, the trigger windows at most that.
    const int band = height - top;
    int shown = 0;
    int ownWidths = 0;
    for (const WindowSize& size : triggers)
        if (size.width > 0 && size.height > 0) {
            ++shown;
            ownWidths += size.width;
        }
    if (shown == 0 || band <= 0)
        return out;
    const int share = width - ownWidths >= 2 * kMinTiledWidth ? width : width / (2 + shown);
    int right = width;
    for (std::size_t k = 0; k < triggers.size(); ++k) {
        const WindowSize size = triggers[k];
        if (size.width <= 0 || size.height <= 0)
            continue;
        const int w = std::min(size.width, share);
        out.triggers[k] = {right - w, height - std::min(size.height, band), right, height};
        right -= w;
    }
    out.waveform.right = right / 2;
    out.power = {right / 2, top, right, height};
    return out;
}

void TSonadexMDIClient::InstallDisplayCommands()
{
    onCommand(CmArrangeWindowsId, [this] { CmArrangeWindows(); });
    onCommand(CmShowTriggersId, [this] { CmShowTriggers(); });
    onCommand(CmShowTrackedClicksId, [this] { CmShowTrackedClicks(); });
    onCommand(CmTrackerOptionsId, [this] { CmTrackerOptions(); });
}

plat::MdiChild* TSonadexMDIClient::ShowDisplay(DisplayKind kind)
{
    if (plat::MdiChild* window = DisplayWindow(kind))
        return window;
    plat::MdiChild* window = displayWindowServices().MakeWindow(kind, *this, DisplayTitle(kind));
    SetDisplayWindow(kind, window);
    return window;
}

void TSonadexMDIClient::OpenDisplays()
{
    ShowClickWaveform();
    ShowPowerSpectrum();
    ShowBearingTimeDisplay();
    ShowAutoIdWindow();
    CmArrangeWindows();
    CheckLinkMenu();
}

void TSonadexMDIClient::ShowClickWaveform()
{
    if (ShowDisplay(DisplayKind::Waveform))
        displayWindowServices().WaveformClearShownEnd();
}

void TSonadexMDIClient::ShowPowerSpectrum() { ShowDisplay(DisplayKind::PowerSpectrum); }

void TSonadexMDIClient::ShowBearingTimeDisplay() { ShowDisplay(DisplayKind::BearingTime); }

void TSonadexMDIClient::ShowAutoIdWindow()
{
    if (!DisplayWindow(DisplayKind::AutoId) && !g_FileLocked && g_AutoIdParams.runOnline != 0) {
        ShowDisplay(DisplayKind::AutoId);
        g_AutoIdShown = true;
    }
    SyncAutoIdWindow();
}

void TSonadexMDIClient::SyncAutoIdWindow()
{
    plat::MdiChild* window = DisplayWindow(DisplayKind::AutoId);
    if (!window)
        return;
    const bool wanted = g_AutoIdParams.showHistogram != 0;
    if (wanted == g_AutoIdShown)
        return;
    // A hidden identification window is left out of the arrangement.
    g_AutoIdShown = wanted;
    if (wanted)
        window->show();
    else
        window->hide();
    CmArrangeWindows();
}

void TSonadexMDIClient::ShowTriggerWindows()
{
    bool made = false;
    if (!g_TriggerWindow) {
        g_TriggerWindow = &createChild<RealTimeAnal>(DisplayTitle(DisplayKind::FirstLevelTrigger));
        SetDisplayWindow(DisplayKind::FirstLevelTrigger, g_TriggerWindow);
        made = true;
    }
    if (!T2Display::AnyTestOn()) {
        if (g_SecondLevelWindow)
            destroyChild(*g_SecondLevelWindow);
        g_SecondLevelWindow = nullptr;
        SetDisplayWindow(DisplayKind::SecondLevelTrigger, nullptr);
    } else if (!g_SecondLevelWindow) {
        g_SecondLevelWindow = &createChild<T2Display>(DisplayTitle(DisplayKind::SecondLevelTrigger));
        SetDisplayWindow(DisplayKind::SecondLevelTrigger, g_SecondLevelWindow);
        made = true;
    }
    // A new trigger window goes beside the arranged windows, not over them.
    if (made)
        PlaceDisplayWindows(false);
    activate(*g_TriggerWindow);
    if (g_SecondLevelWindow)
        activate(*g_SecondLevelWindow);
}

void TSonadexMDIClient::CmShowTriggers() { ShowTriggerWindows(); }

void TSonadexMDIClient::CmShowTrackedClicks()
{
    // A stored file whose GPS track is not in memory takes it, and the
    // tracked clicks around it, from the event database.
    if (g_FileLocked && g_EventStorageParams.databaseEnabled && !GPSTHING::First()) {
        LoadGpsFromDatabase();
        ReadTrackedClicksFromDatabase();
    }
    if (plat::MdiChild* map = DisplayWindow(DisplayKind::Map))
        activate(*map);
    else
        ShowDisplay(DisplayKind::Map);
}

void TSonadexMDIClient::CmArrangeWindows()
{
    if (width() <= 0 || height() <= 0) {
        plat::messageBox(handle(), "Client Empty", MainWindowTitle());
        return;
    }
    PlaceDisplayWindows(true);
    // These come back and to the top.
    for (DisplayKind kind : {DisplayKind::CrossCorrelation, DisplayKind::FirstLevelTrigger,
                             DisplayKind::SecondLevelTrigger}) {
        if (plat::MdiChild* window = DisplayWindow(kind)) {
            Restore(*window);
            activate(*window);
        }
    }
}

void TSonadexMDIClient::PlaceDisplayWindows(bool restoreIcons)
{
    const int w = width();
    const int h = height();
    if (w <= 0 || h <= 0)
        return;
    std::array<WindowSize, 2> triggers{};
    for (std::size_t k = 0; k < triggers.size(); ++k)
        if (plat::MdiChild* window = DisplayWindow(kTriggerKinds[k]); window && !window->isMinimized())
            triggers[k] = g_TriggerSizes[k].Own(*window);
    plat::MdiChild* autoId = DisplayWindow(DisplayKind::AutoId);
    const ArrangedWindows rects = ArrangeRects(w, h, autoId && g_AutoIdShown, triggers);
    Place(DisplayWindow(DisplayKind::BearingTime), rects.bearing, restoreIcons);
    if (autoId && g_AutoIdShown)
        Place(autoId, rects.autoId, restoreIcons);
    Place(DisplayWindow(DisplayKind::Waveform), rects.waveform, restoreIcons);
    Place(DisplayWindow(DisplayKind::PowerSpectrum), rects.power, restoreIcons);
    // A trigger window keeps its place only where the client has no room
    // at all, as far as it stays inside; so do the windows not arranged.
    for (std::size_t k = 0; k < triggers.size(); ++k)
        if (plat::MdiChild* window = DisplayWindow(kTriggerKinds[k]); window && !rects.triggers[k].empty()) {
            Place(window, rects.triggers[k], restoreIcons);
            g_TriggerSizes[k].Placed(*window);
        }
    for (DisplayKind kind : {DisplayKind::FirstLevelTrigger, DisplayKind::SecondLevelTrigger, DisplayKind::Map,
                             DisplayKind::CrossCorrelation})
        if (plat::MdiChild* window = DisplayWindow(kind))
            window->keepInsideClient();
}

void TSonadexMDIClient::sizeChanged(int, int)
{
    // A window the user made full size stays so; minimised ones stay icons.
    if (plat::MdiChild* active = activeChild(); active && active->isMaximized())
        return;
    // The arranged windows follow the client (a status bar that comes or
    // goes, the frame resized), so that none reaches past its edges.
    if (DisplayWindow(DisplayKind::BearingTime) || DisplayWindow(DisplayKind::Waveform) ||
        DisplayWindow(DisplayKind::PowerSpectrum))
        PlaceDisplayWindows(false);
}

void TSonadexMDIClient::DestroyDisplays()
{
    RemoveStatusBar();
    // The cross-correlation window goes before the waveform window it was opened from.
    for (DisplayKind kind : {DisplayKind::CrossCorrelation, DisplayKind::Map, DisplayKind::BearingTime,
                             DisplayKind::Waveform, DisplayKind::PowerSpectrum, DisplayKind::FirstLevelTrigger,
                             DisplayKind::SecondLevelTrigger, DisplayKind::AutoId}) {
        if (plat::MdiChild* window = DisplayWindow(kind))
            destroyChild(*window);
        SetDisplayWindow(kind, nullptr);
    }
    g_TriggerWindow = nullptr;
    g_SecondLevelWindow = nullptr;
}
