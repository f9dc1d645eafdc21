#include "display/BearingTimeDisplay.h"

#include "acquisition/DetectionCommand.h"
#include "app/FormLaunchers.h"
#include "display/BearingTimeWindow.h"
#include "display/ColourPalette.h"
#include "display/DisplayClientArea.h"
#include "display/MapMessages.h"
#include "display/MainMenuChecks.h"
#include "display/NightDay.h"
#include "display/OfflineTrainId.h"
#include "display/PlaybackEngine.h"
#include "display/PlotWindow.h"
#include "identification/ClickSeconds.h"
#include "model/DefaultsFile.h"
#include "model/GpsThing.h"
#include "model/NoiseThing.h"
#include "model/OldClick.h"
#include "model/OpenFileState.h"
#include "model/SectionPoint.h"
#include "model/SettingsBlocks.h"
#include "platform/core/Seams.h"
#include "platform/ui/MdiClient.h"
#include "session/ProgramShell.h"

BearingTimeDisplay* g_BearingDisplay = nullptr;

namespace {
constexpr int kModeDetecting = 2;
constexpr plat::ColourRef kBacklogRed = 0x0000FF;
} // namespace

plat::WindowHandle DisplayOwner()
{
    return g_BearingDisplay ? g_BearingDisplay->Handle() : 0;
}

BearingTimeDisplay::BearingTimeDisplay()
    : displayOptionsForm(RunDisplayOptionsForm), labelClicksForm(RunLabelClicksForm),
      pumpWaitingMessages(PumpRunMessages), plot_((ReadColourFile(), this)),
      offlineTrain_(std::make_shared<OfflineTrainState>())
{
    // The pane made its palette objects before the colours were read.
    for (int k = 0; k < 25; ++k)
        plot_.SetPaletteColour(k);
    plot_.OnNightDay(NightDayScheme());
    g_BearingDisplay = this;
}

BearingTimeDisplay::~BearingTimeDisplay()
{
    offlineTrain_->displayGone = true;
    plat::messageBoxes(0, SaveDefaultSettingsOrTell(BitDisplayParams));
    if (IsPlaying()) {
        // The playback goes with the display: the application is idle again.
        playback_->Close();
        programShell().SetMode(1);
    }
    if (BearingTimeWindow* window = window_) {
        // Deleted by hand while shown: the window lets go of the display and
        // the client destroys it.
        WindowGone();
        window->ReleaseDisplay();
        window->client().destroyChild(*window);
    }
    plot_.DestroyPane();
    if (g_BearingDisplay == this)
        g_BearingDisplay = nullptr;
}

void BearingTimeDisplay::WindowGone()
{
    if (!window_)
        return;
    UnregisterNightDayChild(window_->handle());
    // The pane is a child of the frame: it goes before the frame does.
    plot_.DestroyPane();
    window_ = nullptr;
}

BearingTimeDisplay& BearingTimeDisplay::Create(plat::MdiClient& client, const std::string& title)
{
    auto owned = std::make_unique<BearingTimeDisplay>();
    BearingTimeDisplay& display = *owned;
    auto window = std::make_unique<BearingTimeWindow>(client, title, std::move(owned));
    display.window_ = window.get();
    window->create(title, "BearingTimeDisplay");
    display.plot_.CreatePane(window->Frame());
    display.InstallResponseTable(*window);
    CheckMainMenuItem(117, g_DisplayParams.highlightTracked != 0);
    CheckMainMenuItem(122, g_DisplayParams.advancedSelection != 0);
    RegisterNightDayChild(client.handle(), window->handle());
    display.SetCaption();
    // The client keeps the window (and so the display) from here on.
    client.adopt(std::move(window));
    return display;
}

plat::MdiChild* BearingTimeDisplay::Window() const
{
    return window_;
}

plat::WindowHandle BearingTimeDisplay::Handle() const
{
    return window_ ? window_->handle() : 0;
}

plat::WindowHandle BearingTimeDisplay::FrameHandle() const
{
    return window_ ? window_->Frame().handle() : 0;
}

void BearingTimeDisplay::SetReadout(const std::string& text)
{
    if (text == readout_)
        return;
    readout_ = text;
    if (window_) {
        window_->Frame().invalidate(layout_.header);
        window_->Frame().repaintNow();
    }
}

bool BearingTimeDisplay::CanClose() const
{
    return plat::applicationMode() != kModeDetecting && !g_ClickFile;
}

std::string BearingTimeDisplay::Caption() const
{
    switch (g_DisplayParams.verticalAxis) {
    case 0: return "Bearing / Time display";
    case 1: return "Click Interval / Time display";
    default: return "Amplitude / Time display";
    }
}

void BearingTimeDisplay::SetCaption()
{
    if (window_)
        window_->setTitle(Caption());
}

void BearingTimeDisplay::FitPane()
{
    if (!window_)
        return;
    BearingFrameWindow& frame = window_->Frame();
    frame.sizeChanged(frame.clientWidth(), frame.clientHeight());
}

void BearingTimeDisplay::Redraw(bool alsoPane, PaintWhen when)
{
    if (window_)
        PaintAgain(window_->Frame(), when);
    if (alsoPane)
        plot_.Redraw(when);
}

void BearingTimeDisplay::RedrawTexts()
{
    if (!window_)
        return;
    // Painted with the pane's next paint: a scroll through a long run must
    // not paint the whole display at each step.
    window_->Frame().invalidate(layout_.header);
    window_->Frame().invalidate(layout_.count);
}

void BearingTimeDisplay::RedrawClick(OldClick& click)
{
    plot_.InvalidateClick(click, false, false);
}

void BearingTimeDisplay::ResetForNewFile()
{
    g_DisplayParams.startTime = 0.0f;
    clickCount_ = 0;
    OldClick::FlushBefore(0xFFFFFFFFu);
    NoiseThing::DeleteAll();
    loadedStart_ = 0;
    loadedEnd_ = 0;
    // The new section is shown click by click as it is recorded, and what
    // scrolls past is let go: it is not loaded until it is read back.
    loadedSection_ = -1;
    plot_.ResetView();
    Redraw(true);
}

void BearingTimeDisplay::RunEnded()
{
    // A section without clicks has nothing to read back (and its noise
    // levels stay as the run measured them).
    if (!g_CurrentSection || g_CurrentSection->clicks == 0)
        return;
    if (static_cast<std::int64_t>(g_CurrentSection->number) != loadedSection_)
        Refresh();
    if (plot_.SelectedClick())
        return;
    if (OldClick* newest = OldClick::Newest())
        newest->Show(true);
}

void BearingTimeDisplay::NewClick(OldClick& click)
{
    const bool backlog = g_FastStore.load() != 0;
    if (backlogLook_ != backlog) {
        backlogLook_ = backlog;
        if (window_)
            window_->Frame().setBackground(backlog ? kBacklogRed : kInactiveBorderGrey);
        Redraw(true);
    }
    if (!backlogLook_)
        plot_.NewClick(click);
}

void BearingTimeDisplay::AutoScroll(std::uint32_t)
{
    plot_.FollowAtNextFrame();
}

void BearingTimeDisplay::ClickDeleted(OldClick* click)
{
    if (playback_)
        playback_->ClickDeleted(click);
    plot_.ForgetClick(click);
    offlineTrain_->ClickDeleted(click);
}

void BearingTimeDisplay::ShowPositionAtStart()
{
    if (plat::applicationMode() == kModeDetecting || !g_CurrentSection)
        return;
    const OldClick* selected = plot_.SelectedClick();
    const std::uint32_t sample = selected ? selected->Header().StartSample : plot_.windowStart;
    const std::uint32_t seconds = ClickSampleToSeconds(sample);
    GPSINFO fix;
    if (!GPSTHING::PositionAt(seconds, fix))
        return;
    if (g_MapWindow)
        plat::postMessage(g_MapWindow->handle(), MapMsgShowTime, seconds);
    programShell().SetGpsInfo(fix);
}
