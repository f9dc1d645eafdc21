/*
 * Correlates the two marked segments of a click once, on construction, and then lets a cursor move
 * over the fixed result. The buttons and the drag in the lower plot all end in MoveCursor, which
 * sets the position and the two shifts that the plots, the readings and Store use. Cursor lags
 * count from the segments' own starts; subtracting offset_ turns them into lags within the click,
 * which are the ones shown, stored and converted to bearings. Settings and sample data are read
 * from globals and the waveform window.
 */
#include "display/XCorrWin.h"

#include "app/DisplayWindows.h"
#include "display/BearingTimeDisplay.h"
#include "display/ClickPlot.h"
#include "display/ClickWave.h"
#include "display/DisplayClientArea.h"
#include "display/PrintfText.h"
#include "display/XCorrPlots.h"
#include "model/OldClick.h"
#include "model/SettingsBlocks.h"
#include "platform/core/Seams.h"
#include "platform/gdi/DrawContext.h"
#include "platform/gdi/ImageSurface.h"
#include "platform/ui/ChildControls.h"
#include "platform/ui/MdiChildPlacement.h"
#include "platform/ui/MdiClient.h"
#include "platform/ui/PaintWindow.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

// Set at the end of the constructor and cleared by Destroy or the destructor, in each case only
// while it still points at that window.
XCorrWin* g_XCorrWindow = nullptr;

namespace {

constexpr plat::Rect kFirstPlace{10, 10, 380, 480};   // 370 x 470 at (10, 10)

// Where the last window was when it closed; the first of the run opens at kFirstPlace.
std::optional<plat::Rect>& LastPlace()
{
    static std::optional<plat::Rect> place;
    return place;
}

// The difference trace as frames: channel 0 the value halved (toward zero)
// and clamped to 16 bits, channel 1 zero.
std::vector<std::int16_t> DifferenceFrames(std::span<const std::int32_t> values)
{
    std::vector<std::int16_t> frames(2 * values.size(), 0);
    for (std::size_t i = 0; i < values.size(); ++i)
        frames[2 * i] = static_cast<std::int16_t>(std::clamp(values[i] / 2, -32768, 32767));
    return frames;
}

} // namespace

// The plots' titles and ReadoutWidth use the same font, so a change here also changes the window's
// least width.
plat::FontStyle XCorrTextFont() { return {"MS Sans Serif", 13}; }

XCorrLayout XCorrLayoutFor(int clientWidth, int clientHeight)
{
    using L = XCorrLayout;
    XCorrLayout l;
    l.width = clientWidth - L::kLeft - L::kRight;
    // The two plots share the height left over equally, and an odd pixel is dropped. A very small
    // client gives zero or negative sizes, which the panes test for before drawing.
    l.height = (clientHeight - L::kTop - L::kBottom - L::kGap) / 2;
    const int lowerTop = L::kTop + l.height + L::kGap;
    l.upper = {L::kLeft, L::kTop, L::kLeft + l.width, L::kTop + l.height};
    l.lower = {L::kLeft, lowerTop, L::kLeft + l.width, lowerTop + l.height};
    // One pixel inside the upper frame on every side; the lower pane fills its rectangle whole.
    l.segmentPlot = {l.upper.left + 1, l.upper.top + 1, l.upper.right - 1, l.upper.bottom - 1};
    return l;
}

XCorrWin* XCorrWin::Open(const XCorrRequest& request, ClickPlot& pane)
{
    // The window becomes a child of the waveform window's client, so without that window there is
    // nowhere to open it.
    if (!g_ClickWaveWindow)
        return nullptr;
    TClickWave& wave = *g_ClickWaveWindow;
    XCorrWin& window = wave.client().createChild<XCorrWin>(request, pane, DisplayTitle(DisplayKind::CrossCorrelation));
    const plat::Rect place = LastPlace().value_or(kFirstPlace);
    window.setGeometry(place.left, place.top, place.width(), place.height());
    // Wide enough for the readout rows whole, whatever the place was, and
    // inside the client.
    window.widenClient(window.ReadoutWidth());
    window.keepInsideClient();
    // Done last, once the normal place has been settled.
    if (wave.isMaximized())
        window.maximize();
    return &window;
}

XCorrWin::XCorrWin(plat::MdiClient& client, const XCorrRequest& request, ClickPlot& pane, const std::string& title)
    : TSonadexMDIChild(client, title, std::make_unique<DisplayClientArea>(kInactiveBorderGrey)),
      client_(static_cast<DisplayClientArea*>(&clientWindow())), request_(request), pane_(&pane)
{
    const TClickWave* wave = g_ClickWaveWindow;
    const bool onDifference = request.panes[0] == 2;
    // Declared out here because the segments point into it until CrossCorrelate has run.
    std::vector<std::int16_t> differenceFrames;
    if (onDifference && wave && wave->Difference()) {
        differenceDelay_ = wave->Difference()->delay;
        differenceFrames = DifferenceFrames(wave->Difference()->values);
    }
    // The channel copy: the envelope when bearings are measured on it.
    std::span<const std::int16_t> frames = wave ? wave->Frames() : std::span<const std::int16_t>();
    if (wave && g_TriggerParams.envelopeBearing && !wave->Envelope().empty())
        frames = wave->Envelope();

    std::array<XCorrSegment, 2> segments;
    for (int k = 0; k < 2; ++k) {
        // The ends may come in either order: 900 and 400 give start 400 and length 500.
        const std::int32_t start = std::min(request.starts[k], request.ends[k]);
        const std::int32_t length = std::abs(request.ends[k] - request.starts[k]);
        const std::span<const std::int16_t> data = onDifference ? differenceFrames : frames;
        // Segments are clamped into their trace by the pane; what lies
        // beyond the data (none at all) is left out all the same.
        const std::int32_t available = std::max<std::int32_t>(static_cast<std::int32_t>(data.size() / 2) - start, 0);
        segments[k].frames = start < static_cast<std::int32_t>(data.size() / 2) ? data.data() + 2 * start : nullptr;
        // Pane 2 reads channel 0, where DifferenceFrames puts its values.
        segments[k].channel = request.panes[k] == 1 ? 1 : 0;
        segments[k].length = std::min(length, available);
    }
    // How much later segment 1 starts than segment 0: starts of 100 and 400 give 300, and a cursor
    // lag of 0 is then shown as -300.
    offset_ = std::min(request.starts[1], request.ends[1]) - std::min(request.starts[0], request.ends[0]);
    const int longest = std::max(segments[0].length, segments[1].length);
    // Four samples or fewer bring up the message, but the window is still built and the
    // correlation still runs.
    if (TooShortForFft(XCorrFftLength(longest)))
        plat::messageBox(handle(), "Not enough data selected for FFT", "Cross correlation ....", plat::MB_ICONERROR);
    // On the difference trace the search begins at lag -1, which is index 511 of 1024; otherwise
    // it covers all lags.
    const int searchFrom = onDifference ? XCorrFftLength(longest).length / 2 - 1 : 0;
    result_ = CrossCorrelate(segments, g_OfflineAnalysisParams, searchFrom);
    // Needs the offset, the difference delay and the result, all set above.
    bearingAtMax_ = BearingOfLag(LagAtMax());

    client_->onPaint = [this](plat::DrawContext& dc) { Paint(dc); };
    client_->onSize = [this] { Layout(); };
    controls_ = std::make_unique<plat::ChildControls>(client_->handle(), handle());
    constexpr int kButtonWidth = 60, kButtonHeight = 22, kButtonGap = 8;
    const std::array<std::pair<XCorrCommand, const char*>, 4> buttons{
        {{CmXCorrMax, "Max"}, {CmXCorrMin, "Min"}, {CmXCorrStore, "Store"}, {CmXCorrClose, "Close"}}};
    int x = XCorrLayout::kLeft;
    for (const auto& [id, text] : buttons) {
        controls_->addButton(id, text, {x, 2, x + kButtonWidth, 2 + kButtonHeight});
        x += kButtonWidth + kButtonGap;
    }
    controls_->addCheckBox(CmXCorrInvert, "Invert Channel", {XCorrLayout::kLeft, 26, XCorrLayout::kLeft + 160, 44});
    plot1_ = std::make_unique<XCPlot1>(*this, client_->handle());
    plot2_ = std::make_unique<XCPlot2>(*this, client_->handle());
    InstallCommands();
    g_XCorrWindow = this;
    SetDisplayWindow(DisplayKind::CrossCorrelation, this);
    // The cursor starts on the maximum.
    plat::postMessage(handle(), plat::WM_COMMAND, CmXCorrMax);
}

XCorrWin::~XCorrWin()
{
    // Taken first, while the window and its position still exist.
    LastPlace() = plat::mdiChildRect(*this);
    // The client's paint and size callbacks hold this window, so it is detached before the plots
    // and controls go.
    client_->Detach();
    if (g_XCorrWindow == this)
        g_XCorrWindow = nullptr;
    // The entry is cleared only if it is still this window's, so that one registered later is
    // kept.
    if (DisplayWindow(DisplayKind::CrossCorrelation) == this)
        SetDisplayWindow(DisplayKind::CrossCorrelation, nullptr);
    plot2_.reset();
    plot1_.reset();
    controls_.reset();
    // The pointer is emptied before the pane is told, so a call back into this window would find
    // none.
    if (ClickPlot* pane = std::exchange(pane_, nullptr))
        pane->XCorrClosed();
}

plat::PaintWindow& XCorrWin::Client() const { return *client_; }

void XCorrWin::InstallCommands()
{
    onCommand(CmXCorrInvert, [this] { CmRedrawPlot(); });
    onCommand(CmXCorrMax, [this] { CmCursorToMax(); });
    onCommand(CmXCorrMin, [this] { CmCursorToMin(); });
    onCommand(CmXCorrStore, [this] { Store(); });
    onCommand(CmXCorrClose, [this] { close(); });
}

// The next window then opens at kFirstPlace again.
void XCorrWin::ForgetPlace() { LastPlace().reset(); }

void XCorrWin::Destroy()
{
    // Cleared before the child is destroyed, so that nothing finds the window through the global
    // during its destruction.
    if (g_XCorrWindow == this)
        g_XCorrWindow = nullptr;
    client().destroyChild(*this);
}

// Unchecked while the controls do not exist, which is so early in the constructor and late in the
// destructor.
bool XCorrWin::Inverted() const { return controls_ && controls_->isChecked(CmXCorrInvert); }

double XCorrWin::BearingOfLag(int lag) const
{
    const bool onDifference = request_.panes[0] == 2 && request_.panes[1] == 2;
    // Two segments from the same channel have no delay between channels, so the bearing is 0,
    // meaning none.
    if (!onDifference && request_.panes[0] == request_.panes[1])
        return 0.0;
    // On the difference trace the lag is measured from the size of its own delay: lag 30 with a
    // delay of 12 or -12 gives 18. Between channels the sign is turned.
    const int delay = onDifference ? lag - std::abs(differenceDelay_) : -lag;
    return XCorrBearing(delay, g_InputWaveFormat.samplesPerSec, g_OfflineAnalysisParams.maxDelayMs);
}

double XCorrWin::CursorBearing() const { return BearingOfLag(CursorLag() - offset_); }

void XCorrWin::MoveCursor(double p)
{
    // The cursor stays on one of the N lags.
    const double half = N() / 2;
    // With N = 1024 p stays within -512 to 511, so the rounded lag plus N/2 is a valid index for
    // CursorText and Store.
    p_ = std::clamp(p, -half, half - 1.0);
    shifts_ = CursorShiftsAt(p_);
}

void XCorrWin::CmCursorToMax() { CursorToIndex(result_.maxIndex); }

void XCorrWin::CmCursorToMin() { CursorToIndex(result_.minIndex); }

// Redraws both plots and the cursor's row in full; unlike in a drag, the lower pane does not
// repaint its own strip here.
void XCorrWin::CursorToIndex(int index)
{
    MoveCursor(index - N() / 2);
    firstPaint_ = false;
    plot1_->Redraw();
    plot2_->Redraw();
    client_->invalidate(cursorRow_);
    client_->repaintNow();
}

// Inverting changes only the drawing of segment 1 in the upper plot, not the correlation.
void XCorrWin::CmRedrawPlot() { plot1_->Redraw(); }

void XCorrWin::SetCursor(plat::Point point)
{
    const double perBin = plot2_->PixelsPerBin();
    // The lower pane gives 0 pixels per bin when it has no width or fewer than two bins.
    if (!(perBin > 0.0))
        return;
    // The reverse of CursorX, half bin included: x = 400 in a pane 700 wide with 100 pixels a bin
    // gives 0.5 - 0.5 = 0.
    MoveCursor((point.x - plot2_->clientWidth() / 2) / perBin - 0.5);
    // Mouse moves within one bin stop here and spare the repaints. The lower pane is left to its
    // caller, which repaints the strip.
    if (lagShown_ == CursorLag())
        return;
    plot1_->Redraw();
    client_->invalidate(cursorRow_);
    client_->repaintNow();
}

void XCorrWin::Store()
{
    // Looked up afresh at each use, since the click may no longer be found.
    OldClick* click = request_.click.Find();
    if (!click) {
        plat::messageBox(handle(), "Can't find Click header structure", "Storage Error...", plat::MB_ICONERROR);
        return;
    }
    const int lag = CursorLag();
    // The bearing decides what is stored: with one, the signed delay and the correlation go to the
    // click; without one, only the size of the lag does.
    if (CursorBearing() != 0.0) {
        const bool onDifference = request_.panes[0] == 2;
        // The same delay BearingOfLag uses: offset 300 and lag 280 give 20 between channels.
        const int delay = onDifference ? (lag - offset_) - std::abs(differenceDelay_) : offset_ - lag;
        double correlation = onDifference ? 0.0 : Function()[static_cast<std::size_t>(lag + N() / 2)];
        // Clamped first, because the cast alone would wrap a larger delay round.
        click->SetDelay(static_cast<std::int16_t>(std::clamp(delay, -32768, 32767)), 0.0f, correlation);
        if (g_BearingDisplay)
            g_BearingDisplay->RedrawClick(*click);
    } else {
        click->SetIpi(static_cast<std::int16_t>(std::clamp(std::abs(offset_ - lag), 0, 32767)));
    }
    // Comes after the click has been changed, so the reload can show the stored value.
    if (g_ClickWaveWindow)
        g_ClickWaveWindow->ReloadClick();
}

namespace {

// A reading row: the value, its lag in bins and in ms, and the bearing of
// the lag when it has one.
std::string ReadingText(double value, int lag, double bearing)
{
    const double rate = g_InputWaveFormat.samplesPerSec;
    const double ms = rate > 0.0 ? lag / rate * 1000.0 : 0.0;
    // The exact comparison works because XCorrBearing returns a plain 0.0 when there is no
    // bearing.
    if (bearing != 0.0)
        return PrintfText("%5.3f at bin %d, %5.3f ms, bearing %5.1f deg ", value, lag, ms, bearing);
    return PrintfText("%5.3f at bin %d, %5.3f ms", value, lag, ms);
}

} // namespace

int XCorrWin::ReadoutWidth() const
{
    // A one-pixel image supplies a context to measure text with, without painting in the window.
    plat::ImageSurface probe(1, 1);
    plat::DrawContext& dc = probe.context();
    plat::SelectedFont font(dc, XCorrTextFont());
    // The widest reading: a negative value at the largest lag, with a bearing.
    const int lag = N() / 2 + std::abs(offset_);
    const std::string widest = ReadingText(-0.999, -lag, 179.9);
    return XCorrLayout::kLeft + dc.textExtent("Cursor : ").width + dc.textExtent(widest).width + XCorrLayout::kRight;
}

std::string XCorrWin::MaxText() const { return ReadingText(result_.maximum, LagAtMax(), bearingAtMax_); }

// The bearing is passed as 0, so this row shows none.
std::string XCorrWin::MinText() const { return ReadingText(result_.minimum, LagAtMin(), 0.0); }

std::string XCorrWin::CursorText() const
{
    // The index takes the cursor lag as it is, the text the lag less offset_: with N = 1024,
    // offset 300 and lag 280, value 792 is shown at bin -20.
    const double value = Function()[static_cast<std::size_t>(CursorLag() + N() / 2)];
    return ReadingText(value, CursorLag() - offset_, CursorBearing());
}
