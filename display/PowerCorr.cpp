// The power-spectrum correlation window: construction, commands, menus,
// scales, frame texts and the text file of the shown spectrum.
#include "display/PowerCorr.h"

#include "app/DisplayWindows.h"
#include "display/BearingTimeDisplay.h"
#include "display/DisplayClientArea.h"
#include "display/DisplayWindowParts.h"
#include "display/FrameTextRow.h"
#include "display/MainMenuChecks.h"
#include "display/PowerGraph.h"
#include "display/PrintfText.h"
#include "display/TextRoom.h"
#include "identification/MatlabWignerPlot.h"
#include "model/SettingsBlocks.h"
#include "platform/core/MessageCore.h"
#include "platform/core/Seams.h"
#include "platform/gdi/Colour.h"
#include "platform/gdi/DrawContext.h"
#include "platform/gdi/FontStyle.h"
#include "platform/ui/MdiClient.h"
#include "platform/ui/PaintWindow.h"
#include "platform/ui/PopupMenu.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <utility>

TPowerCorr* g_PowerCorrWindow = nullptr;

namespace {

constexpr std::uint32_t kOfflineParametersCommand = 81;
// Posted to itself: events changed since.
constexpr std::uint32_t kEventsChangedMessage = plat::WM_USER + 1;
// Length in pixels of the coloured line in front of a legend text.
constexpr int kLegendLine = 35;

const plat::PenStyle kReferencePen{plat::colours::Blue, 2, plat::PenSolid};
const plat::PenStyle kTestPen{plat::colours::Red, 2, plat::PenSolid};

} // namespace

TPowerCorr::TPowerCorr(plat::MdiClient& client, const std::string& title)
    : TSonadexMDIChild(client, title, std::make_unique<DisplayClientArea>(kInactiveBorderGrey)),
      client_(static_cast<DisplayClientArea*>(&clientWindow())), metrics_(StockFontMetrics())
{
    // Made before the client area is connected, because EvSize uses the pane's handle.
    pane_ = std::make_unique<PowerGraph>(*this);
    ConnectClientArea(*client_, {[this](plat::DrawContext& dc) { Paint(dc); }, [this] { EvSize(); },
                                 [this](plat::Point at) { EvRButtonDown(at); }, [this] { EvLButtonDblClk(); }});
    InstallCommands();
    ties_.emplace(g_PowerCorrWindow, client, *this, *client_, *pane_);
    // Comes before Layout, which takes the number of bins and the highest value from these arrays.
    AllocateSpectra();
    Layout();
}

TPowerCorr::~TPowerCorr() = default;

plat::PaintWindow& TPowerCorr::Client() const { return *client_; }

void TPowerCorr::InstallCommands()
{
    const std::array<std::pair<std::uint32_t, std::function<void()>>, 4> table{{
        {CmPowerLogScale, [this] { CmLogarithmicScale(); }},
        {CmPowerClearReferences, [this] { ClearReferences(); }},
        {CmPowerWriteSpectrum, [this] { WriteSpectrum(); }},
        {CmPowerWignerPlot, [this] { ToggleWignerPlot(); }},
    }};
    for (const auto& [id, handler] : table)
        onCommand(id, handler);
    // The slots count from 1 and their ids are consecutive, so slot 1 has CmPowerFirstReference
    // itself.
    for (int k = 1; k <= kReferenceSlots; ++k)
        onCommand(CmPowerFirstReference - 1 + static_cast<std::uint32_t>(k), [this, k] { SelectReference(k); });
    onMessage(kEventsChangedMessage, [this](plat::WParam, plat::LParam) -> plat::LResult {
        // Cleared before the work, so that a change arriving meanwhile can post a new message.
        eventsChangedPosted_ = false;
        ForgetGoneEvents();
        return 0;
    });
}

// Gathers a burst of event changes into one message: while one is waiting, further calls do
// nothing. The flag takes the result of the post, so after a failed post the next call tries
// again.
void TPowerCorr::FollowEventsLater()
{
    if (!eventsChangedPosted_)
        eventsChangedPosted_ = plat::postMessage(handle(), kEventsChangedMessage);
}

bool TPowerCorr::canClose()
{
    return DisplayWindowMayClose();
}

void TPowerCorr::CmLogarithmicScale()
{
    logScale_ = !logScale_;
    Redraw();
}

void TPowerCorr::ToggleWignerPlot()
{
    // Switching on plots the click now shown; switching off just clears the flag. Without a click
    // the flag is still set.
    wigner_ = !wigner_;
    if (wigner_ && shown_.click)
        MatlabWignerPlot(handle(), *shown_.click);
}

void TPowerCorr::AppendScaleAndReferenceItems(plat::PopupMenu& menu, std::uint32_t firstReferenceId) const
{
    menu.append(CmPowerLogScale, "&Logarithmic Scale", logScale_);
    menu.appendSeparator();
    menu.append(CmPowerClearReferences, "&Clear References");
    menu.appendSeparator();
    for (int k = 1; k <= kReferenceSlots; ++k) {
        const ReferenceSlot& slot = *Slot(k);
        // Empty slots are left out, but the id still comes from the slot number: with slot 2
        // empty, slot 3 keeps the first id plus 2, and the choice reaches the right slot.
        if (!slot.Empty())
            menu.append(firstReferenceId - 1 + static_cast<std::uint32_t>(k),
                        PrintfText("Event Id &%d", static_cast<int>(slot.eventNumber)),
                        slot.eventNumber == referenceEventNumber_);
    }
}

plat::PopupMenu TPowerCorr::BuildPopupMenu() const
{
    plat::PopupMenu menu;
    AppendScaleAndReferenceItems(menu, CmPowerFirstReference);
    return menu;
}

void TPowerCorr::EvRButtonDown(plat::Point at)
{
    BuildPopupMenu().trackAndPost(client_->handle(), at, handle());
}

void TPowerCorr::EvLButtonDblClk()
{
    // "Offline P&arameters...": the main window opens its sheet; only while
    // the bearing/time display exists, as from its menu.
    if (g_BearingDisplay)
        PostMainWindowCommand(kOfflineParametersCommand);
}

void TPowerCorr::EvSize()
{
    client_->invalidate();
    // The scales are renewed at once, while the pane is told by a posted message and so finds them
    // ready.
    Layout();
    plat::postMessage(pane_->handle(), PlotMsgLayout);
}

// Rebuilds the plot rectangle and the scales from the window size, the font and the spectra. It
// has to run again after a change to any of these, since painting takes its measures from scales_.
void TPowerCorr::Layout()
{
    const int cw = metrics_.aveCharWidth;
    const int h = metrics_.height;
    PowerCorrScales s;
    // With characters 8 wide and 16 high, a client of 400 x 300 gives a plot from (32, 24) to
    // (384, 276), that is 352 x 252 pixels.
    s.plot = {4 * cw, 3 * h / 2, client_->clientWidth() - 2 * cw, client_->clientHeight() - 3 * h / 2};
    const int width = s.plot.right - s.plot.left;
    const int height = s.plot.bottom - s.plot.top;
    const bool withReference = referenceEventNumber_ != 0;
    for (std::size_t i = 0; i < shownSpectrum_.size(); ++i) {
        // The reference counts towards the top only while one is chosen, and only for the bins it
        // has, as it may be shorter than the shown spectrum.
        if (withReference && i < referenceSpectrum_.size() && referenceSpectrum_[i] > s.top)
            s.top = referenceSpectrum_[i];
        if (shownSpectrum_[i] > s.top)
            s.top = shownSpectrum_[i];
        // The energy sums the shown spectrum alone; the reference has no part in it.
        s.energy += shownSpectrum_[i];
    }
    s.energy *= 1e-7;
    if (logScale_) {
        // Below 2.0 the top stays as it is: such spectra are drawn linearly.
        if (s.top >= 2.0f)
            s.top = std::log10(s.top);
        // Three decades of power are 30 dB, hence the "-30" at the foot of the axis. A highest
        // value of 1000 gives a top of 3 and a bottom of 0, so a plot 252 pixels high has 84
        // pixels to the decade.
        s.bottom = s.top - 3.0f;
    }
    s.verticalScale = static_cast<float>(height) / (s.top - s.bottom);
    const std::size_t n = shownSpectrum_.size();
    // An empty spectrum gets 0 instead of a division by zero; 256 bins across 352 pixels give
    // 1.375 pixels each.
    s.horizontalScale = n > 0 ? static_cast<float>(width) / static_cast<float>(n) : 0.0f;
    scales_ = s;
}

void TPowerCorr::Redraw(PaintWhen when)
{
    // Both the window and the pane draw from scales_, so it is renewed before either is painted.
    Layout();
    PaintAgain(*client_, when);
    pane_->Redraw(when);
}

void TPowerCorr::Paint(plat::DrawContext& dc)
{
    if (isMinimized())
        return;
    if (CepstrumMode())
        PaintCepstrumHeader(dc);
    else
        PaintSpectrumHeader(dc);
}

namespace {

// The coloured legend line of a curve, from x on, and its text after it;
// nothing when the row has no room for the text.
void DrawLegend(plat::DrawContext& dc, FrameTextRow& row, const plat::PenStyle& pen, int x, int cw, int h,
                const std::string& text)
{
    // The text is placed first, so that no coloured line is left standing without its name.
    if (!row.AtLeft(x + kLegendLine + cw / 2, text, kLegendLine + cw / 2))
        return;
    plat::SelectedPen selected(dc, pen);
    // The row starts at h / 4 and is h high, so 3 * h / 4 is the middle of the text.
    dc.moveTo(x, 3 * h / 4);
    dc.lineTo(x + kLegendLine, 3 * h / 4);
}

} // namespace

void TPowerCorr::PaintSpectrumHeader(plat::DrawContext& dc)
{
    // Must come before Layout, which scales the plot to the highest value of the spectra.
    EnsureSpectra();
    Layout();
    const int cw = metrics_.aveCharWidth;
    const int h = metrics_.height;
    const plat::Rect& r = scales_.plot;
    const int L = r.left, T = r.top, W = r.right - r.left, H = r.bottom - r.top;
    dc.setBackgroundMode(plat::BackgroundMode::Transparent);
    // The texts stand around the plot, in the window; what does not fit
    // there is left out, the less important first.
    TextRoom room(Client().clientRect());
    room.KeepFree(r);
    dc.setTextAlign({plat::TextHAlign::Right, plat::TextVAlign::Top});
    // Half a text height above the plot's foot, which centres the label on the axis end.
    room.Text(dc, L - cw / 2, T + H - h / 2, logScale_ ? "-30" : "0");
    if (logScale_)
        room.Text(dc, L - cw / 2, T, "dB");
    // Above the plot: the legends, then the FFT length at the right.
    FrameTextRow top(dc, room, h / 4, cw);
    if (referenceEventNumber_ != 0)
        DrawLegend(dc, top, kReferencePen, L, cw, h,
                   PrintfText("Reference (Event %d)", static_cast<int>(referenceEventNumber_)));
    // The test legend keeps its place unless the reference's text reaches it
    // or the plot ends before it would.
    if (shown_.taken) {
        const int width = kLegendLine + cw / 2 + dc.textExtent("Test").width;
        // With characters 8 wide and the plot's left edge at 32, the legend wants to start at 243.
        // If the plot ends at 250 and the legend is 67 wide, it moves left to 183; the next line
        // then pushes it clear of the reference's text.
        const int x = std::min(22 * cw + L + kLegendLine, L + W - width);
        DrawLegend(dc, top, kTestPen, std::max(x, top.End() + cw), cw, h, "Test");
    }
    top.AtRight(L + W, PrintfText("%d pt FFT", static_cast<int>(g_OfflineAnalysisParams.fftLength)));
    // Below it: the scores, then the top frequency at the right.
    std::string scores;
    if (referenceEventNumber_ != 0)
        scores = PrintfText("pc: %6.4f    bc: %5.3f    p: %5.3f     ", static_cast<double>(pc_),
                            static_cast<double>(bc_), static_cast<double>(p_));
    // The energy goes first when the row would run past the plot's right end.
    if (const std::string energy = PrintfText("Energy: %3.1f", scales_.energy);
        scales_.energy != 0.0 && (scores.empty() || dc.textExtent(scores + energy).width <= W))
        scores += energy;
    FrameTextRow bottom(dc, room, T + H + h / 4, cw);
    if (!scores.empty())
        bottom.AtLeft(L, scores);
    // Half the sample rate, in whole kHz: 48000 gives 24, and 44100 gives 22.
    bottom.AtRight(L + W, PrintfText("%d kHz", static_cast<int>(g_InputWaveFormat.samplesPerSec / 2000)));
    if (!logScale_) {
        plat::FontStyle font;
        font.face = "Univers";
        font.weight = plat::FontBold;
        // Tenths of a degree, anticlockwise: 900 turns the text to read upwards.
        font.escapement = 900;
        plat::SelectedFont selected(dc, font);
        // Running upwards, from below the plot's top down.
        dc.setTextAlign({plat::TextHAlign::Right, plat::TextVAlign::Top});
        room.Text(dc, 2, T, "Linear scale", cw / 2);
    }
}

// Works with the plot rectangle of the last Layout, which EvSize and Redraw keep up to date, and
// draws nothing until a click has been taken.
void TPowerCorr::PaintCepstrumHeader(plat::DrawContext& dc)
{
    if (!shown_.taken)
        return;
    const int cw = metrics_.aveCharWidth;
    const int h = metrics_.height;
    const plat::Rect& r = scales_.plot;
    dc.setBackgroundMode(plat::BackgroundMode::Transparent);
    TextRoom room(Client().clientRect());
    room.KeepFree(r);
    // The axes' values: 0 at the foot of the vertical axis, and the delay at
    // the right end of the horizontal one, as the pane's cursor reads it.
    dc.setTextAlign({plat::TextHAlign::Right, plat::TextVAlign::Top});
    room.Text(dc, r.left - cw / 2, r.bottom - h / 2, "0");
    FrameTextRow top(dc, room, h / 4, cw);
    // The same place as in the spectrum header; there is no reference legend here to keep clear
    // of.
    DrawLegend(dc, top, kTestPen, 22 * cw + r.left + kLegendLine, cw, h, "Test");
    FrameTextRow bottom(dc, room, r.bottom + h / 4, cw);
    bottom.AtLeft(r.left, PrintfText("Cepstrum data, click %d", static_cast<int>(shown_.number)));
    // The axis ends at a quarter of the FFT length, so a length of 512 gives the delay of sample
    // 128.
    bottom.AtRight(r.right, CepstrumCursorText(g_OfflineAnalysisParams.fftLength / 4, DisplaySampleRate()));
}

void TPowerCorr::WriteSpectrum()
{
    // Without buffers or a shown spectrum there is nothing to write, and no file dialog appears.
    if (!buffersExist_ || !spectrumShown_)
        return;
    SaveTextFileAs(
        handle(),
        [this] {
            return SpectrumText(shownSpectrum_, g_OfflineAnalysisParams.fftLength, g_InputWaveFormat.samplesPerSec);
        },
        plat::MB_ICONSTOP);
}

std::string SpectrumText(std::span<const float> spectrum, int fftLength, double sampleRate)
{
    std::string text;
    for (std::size_t i = 0; i < spectrum.size(); ++i)
        text += PrintfText("%8.1f  %7.3f\n", (static_cast<double>(i) + 0.5) * sampleRate / fftLength,
                           2.0 * spectrum[i] / fftLength);
    return text;
}
