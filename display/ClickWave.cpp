/*
 * Shows one click in its own window from copies of the click's header, samples and envelope, so
 * the picture survives when the click leaves memory. ShowClick takes the copies, inverting and
 * filtering them as set; CalcScale derives the plot area, pane count, peak and pixel scales from
 * them; DrawHeader writes the texts around the plot, and the ClickPlot pane draws the traces with
 * the same scales. The difference trace is calculated on demand and dropped when a new click is
 * copied. Commands that need the click itself look it up again and may find none.
 */
#include "display/ClickWave.h"

#include "app/DisplayWindows.h"
#include "display/BearingTimeDisplay.h"
#include "display/ClickPlot.h"
#include "display/ClickWaveTexts.h"
#include "display/DisplayClientArea.h"
#include "display/DisplayWindowParts.h"
#include "display/FrameTextRow.h"
#include "display/LoadedWave.h"
#include "display/MainMenuChecks.h"
#include "display/NightDay.h"
#include "display/PrintfText.h"
#include "display/TextRoom.h"
#include "model/ClickEnvelope.h"
#include "model/FftClickFilter.h"
#include "model/OldClick.h"
#include "model/OpenFileState.h"
#include "model/SettingsBlocks.h"
#include "platform/core/Seams.h"
#include "platform/gdi/DrawContext.h"
#include "platform/ui/MdiClient.h"
#include "platform/ui/PaintWindow.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <limits>
#include <utility>

TClickWave* g_ClickWaveWindow = nullptr;

namespace {

// The bits of the input when the device settings name none.
constexpr int kDefaultBits = 16;

int InputBits()
{
    const int bits = g_InputDeviceParams.BitsPerSample();
    return bits > 0 ? bits : kDefaultBits;
}

std::int16_t Negated(std::int16_t sample)
{
    // -32768 has no positive counterpart in 16 bits and becomes 32767, where a plain negation
    // would wrap back to -32768.
    return sample == std::numeric_limits<std::int16_t>::min() ? std::numeric_limits<std::int16_t>::max()
                                                               : static_cast<std::int16_t>(-sample);
}

// The vertical trace labels: text and fraction of the plot height, per pane count.
struct TraceLabel {
    const char* text;
    // The label's middle as a fraction of the plot height: 3 / 4 of 400 pixels is 300, the middle
    // of the lower of two bands.
    int numerator, denominator;
};
constexpr std::array<TraceLabel, 1> kOnePane{{{"Delayed", 1, 2}}};
constexpr std::array<TraceLabel, 2> kTwoPanes{{{"Left", 1, 4}, {"Right", 3, 4}}};
constexpr std::array<TraceLabel, 3> kThreePanes{{{"Left", 1, 6}, {"Right", 1, 2}, {"Delayed", 5, 6}}};

std::span<const TraceLabel> TraceLabels(int panes)
{
    if (panes == 1)
        return kOnePane;
    if (panes == 3)
        return kThreePanes;
    return kTwoPanes;
}

} // namespace

TClickWave::TClickWave(plat::MdiClient& client, const std::string& title)
    : TSonadexMDIChild(client, title, std::make_unique<DisplayClientArea>(kInactiveBorderGrey)),
      client_(static_cast<DisplayClientArea*>(&clientWindow())), metrics_(StockFontMetrics())
{
    header_.Channels = 3;
    // The pane's constructor calls Client(), so client_ has to be set first; the ties below take
    // the finished pane.
    pane_ = std::make_unique<ClickPlot>(*this);
    ConnectClientArea(*client_, {[this](plat::DrawContext& dc) { DrawHeader(dc); }, [this] { EvSize(); },
                                 [this](plat::Point at) { EvRButtonDown(client_->handle(), at); },
                                 [this] { EvLButtonDblClk(); }});
    InstallCommands();
    ties_.emplace(g_ClickWaveWindow, client, *this, *client_, *pane_);
}

// Defaulted here, where ClickPlot is a complete type for the owning pointer.
TClickWave::~TClickWave() = default;

plat::PaintWindow& TClickWave::Client() const { return *client_; }

void TClickWave::InstallCommands()
{
    const std::array<std::pair<std::uint32_t, std::function<void()>>, 8> table{{
        {CmWaveNormalStereoView, [this] { SetView(WaveView::Normal); }},
        {CmWavePhaseDelayedView, [this] { SetView(WaveView::PhaseDelayed); }},
        {CmWaveBoth, [this] { SetView(WaveView::Both); }},
        {CmWavePlayClick, [this] { CmPlayClick(); }},
        {CmWaveLabelClick, [this] { CmLabelClick(); }},
        {CmWaveViewFiltered, [this] { CmViewFiltered(); }},
        {CmWaveClearIpi, [this] { CmClearIpi(); }},
        {CmWaveWriteToFile, [this] { WriteToFile(); }},
    }};
    for (const auto& [id, handler] : table)
        onCommand(id, handler);
    for (std::uint32_t id : {CmWaveNoMeasurements, CmWaveLineMeasurement, CmWaveCrossCorrelation})
        onCommand(id, [this](std::uint32_t command) { SetMeasurement(command); });
}

bool TClickWave::canClose()
{
    return DisplayWindowMayClose();
}

void TClickWave::ShowClick(OldClick* click, PaintWhen when)
{
    if (!click) {
        // The settings changed: the trace follows the delay now in force.
        if (HasFrames() && (difference_ || CurrentWaveView() != WaveView::Normal))
            CalcDifference();
        client_->invalidate();
        pane_->invalidate();
        return;
    }
    const ShownClickRecord record = ShownClickRecord::Of(*click);
    // The comparison needs the old record, so it precedes the assignment. The same click shown
    // again, for instance by a reload, keeps its cross-correlation window.
    if (!record_.SameClick(record))
        pane_->CloseXCorr();
    // Header and record come before the copying: CopyClick takes the length and peaks from the
    // header, and resets the record if no samples can be had.
    header_ = click->Header();
    record_ = record;
    CopyClick(*click);
    Repaint(when);
}

void TClickWave::CopyClick(OldClick& click)
{
    difference_.reset();
    const std::size_t values = 2u * header_.Samples;
    const bool filtered = g_DisplayParams.waveFiltered != 0;
    {
        const LoadedWave wave(click);
        if (!wave.get()) {
            ShowNoClick();
            return;
        }
        frames_.assign(wave.get(), wave.get() + values);
        if (const std::vector<std::int16_t>* envelope =
                GetEnvelope(click, filtered ? &CurrentAnalysisParams() : nullptr)) {
            // Padded with zeros or cut to the length of the frames, so that the pane can index
            // both alike.
            envelope_.assign(values, 0);
            std::copy_n(envelope->begin(), std::min(envelope->size(), values), envelope_.begin());
        } else {
            envelope_.clear();
        }
    }
    // Odd indices are the second channel. It is inverted before the filter and the difference
    // trace, which both work on these frames.
    if (g_TriggerParams.invertChannel2)
        for (std::size_t i = 1; i < frames_.size(); i += 2)
            frames_[i] = Negated(frames_[i]);
    // The header's peaks hold for the unfiltered samples, so a filtered copy is measured anew.
    peak_ = std::max(header_.Peak0, header_.Peak1);
    if (filtered) {
        FilterClickFft(frames_.data(), FrameCount(), kFilterDisplaySettings);
        peak_ = LargestSample(frames_);
    }
    if (CurrentWaveView() != WaveView::Normal)
        CalcDifference();
}

void TClickWave::ShowNoClick()
{
    // Nothing of the click can be had: the window shows none, and what was
    // measured on the previous one goes.
    frames_.clear();
    envelope_.clear();
    difference_.reset();
    record_ = {};
    pane_->CloseXCorr();
}

// Marked segments are dropped with every such repaint, as their bands and samples may no longer
// mean the same.
void TClickWave::Repaint(PaintWhen when)
{
    PaintAgain(*client_, when);
    pane_->ClearSegments(when);
}

// A false return leaves the present copy as it was.
bool TClickWave::ReloadClick()
{
    OldClick* click = FindShownClick();
    if (click)
        ShowClick(click);
    return click != nullptr;
}

void TClickWave::FollowEvents()
{
    const OldClick* click = FindShownClick();
    if (!click)
        return;
    const ClickHeader& now = click->Header();
    // Only the event and the flags are followed, and only the client area is painted again, as the
    // traces do not depend on them.
    if (now.EventId == header_.EventId && now.EventColour == header_.EventColour && now.Flags == header_.Flags)
        return;
    header_.EventId = now.EventId;
    header_.EventColour = now.EventColour;
    header_.Flags = now.Flags;
    client_->invalidate();
}

OldClick* TClickWave::FindShownClick() const
{
    return record_.number < 0 ? nullptr : record_.Find();
}

void TClickWave::CalcScale()
{
    // The area is set even without a click, since the pane is laid out on it. Leaving next spares
    // the division by a frame count of 0.
    area_ = WavePlotAreaFor(client_->clientWidth(), client_->clientHeight(), metrics_.aveCharWidth, metrics_.height);
    if (!HasFrames())
        return;
    const WaveView view = CurrentWaveView();
    if (view != WaveView::Normal && !difference_)
        CalcDifference();
    const int differencePeak = difference_ ? static_cast<int>(difference_->peak) : 0;
    // The peak follows what is on view: the channels, the difference trace, or the larger of both.
    int peak = std::max(header_.Peak0, header_.Peak1);
    if (view == WaveView::PhaseDelayed)
        peak = differencePeak;
    else if (view == WaveView::Both)
        peak = std::max(peak, differencePeak);
    if (g_DisplayParams.waveFiltered)
        peak = LargestSample(frames_);
    // A silent click would otherwise be scaled by a peak of 0.
    peak_ = std::max(peak, 1);
    panes_ = WavePanes(view);
    const int bits = InputBits();
    scaleExponent_ = WaveScaleExponent(peak_, bits);
    gain_ = std::ldexp(1.0, scaleExponent_);
    // The traces are drawn in the pane, which fills the plot area once it
    // has followed the last resize: the scales are taken from its size now.
    const int paneWidth = pane_ ? pane_->clientWidth() : 0;
    const int paneHeight = pane_ ? pane_->clientHeight() : 0;
    const WavePlotArea drawn = paneWidth > 0 && paneHeight > 0 ? WavePlotArea{0, 0, paneWidth, paneHeight} : area_;
    // Pixels per frame: 400 frames in a pane 800 wide give 2.
    xScale_ = static_cast<float>(drawn.right - drawn.left) / static_cast<float>(FrameCount());
    yScale_ = WaveYScale(drawn, bits, panes_, gain_);
}

void TClickWave::CalcDifference()
{
    // The trace is made from the frames as shown, after any inversion and filtering, so it has to
    // be made again whenever those change.
    difference_ = CalcDifferenceTrace(frames_, DelaySamples(g_OfflineAnalysisParams.maxDelayMs,
                                                            g_InputWaveFormat.samplesPerSec));
}

const DifferenceTrace& TClickWave::EnsureDifference()
{
    if (!difference_) {
        CalcDifference();
        // The new trace can raise the peak, so the scales follow it. CalcScale finds the trace
        // present and does not calculate it again.
        CalcScale();
    }
    return *difference_;
}

void TClickWave::SetView(WaveView view)
{
    // This leaves at most one of the flags set; the normal view is both at 0. A missing difference
    // trace is made by CalcScale at the next paint.
    g_DisplayParams.wavePhaseDelayed = view == WaveView::PhaseDelayed ? 1 : 0;
    g_DisplayParams.waveBothViews = view == WaveView::Both ? 1 : 0;
    Repaint();
}

void TClickWave::CmViewFiltered()
{
    const bool on = g_DisplayParams.waveFiltered == 0;
    // Set before the reload, because CopyClick reads it.
    g_DisplayParams.waveFiltered = on ? 1 : 0;
    if (!HasFrames())
        return;
    // Filtering overwrote the copy, so unfiltered samples can only come from the click in memory.
    if (!on) {
        if (!ReloadClick())
            plat::messageBox(handle(), "Can't redisplay this Click in its un-filtered form", "Warning...");
        return;
    }
    // The click shown again comes filtered from its own samples; a click
    // that has left memory has its copy filtered in place.
    if (ReloadClick())
        return;
    FilterClickFft(frames_.data(), FrameCount(), kFilterDisplaySettings);
    peak_ = LargestSample(frames_);
    if (difference_ || CurrentWaveView() != WaveView::Normal)
        CalcDifference();
    Repaint();
}

void TClickWave::CmLabelClick()
{
    if (!HasFrames())
        return;
    if (OldClick* click = FindShownClick(); click && g_BearingDisplay)
        g_BearingDisplay->LabelClick(click);
}

void TClickWave::EvLButtonDblClk()
{
    // A click no longer in memory goes as null, which labelling ignores.
    if (HasFrames() && g_BearingDisplay)
        g_BearingDisplay->LabelClick(FindShownClick());
}

void TClickWave::CmPlayClick()
{
    if (!HasFrames())
        return;
    if (OldClick* click = FindShownClick(); click && g_BearingDisplay)
        g_BearingDisplay->PlayClickedOnClick(click);
}

void TClickWave::CmClearIpi()
{
    if (OldClick* click = FindShownClick()) {
        click->SetIpi(0);
        // The reload brings the cleared value into header_, on which the popup menu's entry
        // depends.
        ReloadClick();
    }
}

void TClickWave::SetMeasurement(std::uint32_t command)
{
    constexpr std::array<std::pair<std::uint32_t, std::uint8_t>, 3> modes{
        {{CmWaveNoMeasurements, 2}, {CmWaveLineMeasurement, 1}, {CmWaveCrossCorrelation, 0}}};
    if (!MainMenuItemChecked(command))
        return;   // no frame with a menu
    // The menu checks behave as a radio group: the loop checks the chosen item and clears the
    // other two.
    for (const auto& [id, mode] : modes) {
        CheckMainMenuItem(id, id == command);
        if (id == command)
            g_DisplayParams.waveMeasurement = mode;
    }
}

plat::PopupMenu TClickWave::BuildPopupMenu() const
{
    const DisplayParams& p = g_DisplayParams;
    const WaveView view = CurrentWaveView();
    plat::PopupMenu menu;
    menu.append(CmWaveNormalStereoView, "&Normal Stereo View", view == WaveView::Normal);
    menu.append(CmWavePhaseDelayedView, "&Phase Delayed View", p.wavePhaseDelayed != 0);
    menu.append(CmWaveBoth, "&Both", p.waveBothViews != 0 && p.wavePhaseDelayed == 0);
    menu.appendSeparator();
    menu.append(CmWaveViewFiltered, "&View Filtered", p.waveFiltered != 0);
    menu.appendSeparator();
    menu.append(CmWaveLabelClick, "&Label Click...");
    menu.append(CmWavePlayClick, "&Play Click...");
    menu.append(CmWaveWriteToFile, "&Write to File...");
    menu.appendSeparator();
    const std::uint8_t measurement = p.waveMeasurement;
    // Any mode besides 0 and 1 counts as no measurement, as in the pane, where neither tool acts
    // on it.
    menu.append(CmWaveNoMeasurements, "&No Measurements", measurement != 0 && measurement != 1);
    menu.append(CmWaveLineMeasurement, "&Line Measurement", measurement == 1);
    menu.append(CmWaveCrossCorrelation, "Cross &Correlation", measurement == 0);
    if (header_.IpiMs() > 0.0) {
        menu.appendSeparator();
        menu.append(CmWaveClearIpi, "&Clear ipi");
    }
    return menu;
}

void TClickWave::EvRButtonDown(plat::WindowHandle window, plat::Point at)
{
    // The menu appears at a point of the window clicked, but its command goes to this window,
    // where InstallCommands put the handlers.
    BuildPopupMenu().trackAndPost(window, at, handle());
}

void TClickWave::EvSize()
{
    client_->invalidate();
    // area_ has to be new before the pane is told to lay itself out, since EvFitToParent reads it.
    CalcScale();
    plat::postMessage(pane_->handle(), PlotMsgLayout);
}

void TClickWave::WriteToFile()
{
    const WaveView view = CurrentWaveView();
    if (view != WaveView::PhaseDelayed && !HasFrames()) {
        plat::messageBox(handle(), "Can't find normal data", "Error...");
        return;
    }
    // An empty trace (the delay as long as the click) leaves the phase-delayed view nothing to write.
    const bool noTrace = !difference_ || (view == WaveView::PhaseDelayed && difference_->values.empty());
    if (view != WaveView::Normal && noTrace) {
        plat::messageBox(handle(), "Can't find phase delayed data", "Error...");
        return;
    }
    // The callback captures locals by reference, so it has to run before this method returns. The
    // normal view may have no difference trace, and the span then stays empty.
    SaveTextFileAs(handle(), [&] {
        std::span<const std::int32_t> difference;
        if (difference_)
            difference = difference_->values;
        return WaveTextLines(frames_, difference, view);
    });
}

void TClickWave::DrawHeader(plat::DrawContext& dc)
{
    if (isMinimized())
        return;
    // The area, pane count and scale exponent used below come from this call.
    CalcScale();
    dc.setBackgroundMode(plat::BackgroundMode::Transparent);
    if (!HasFrames())
        return;
    const int cw = metrics_.aveCharWidth;
    const int ch = metrics_.height;
    const WavePlotArea& a = area_;
    // The texts stand in the window around the plot: each row places its
    // texts by importance and leaves out what would run into a text placed
    // before it, into the plot or out of the window.
    TextRoom room(client_->clientRect());
    room.KeepFree({a.left, a.top, a.right, a.bottom});
    FrameTextRow first(dc, room, ch / 4, cw);
    first.AtLeft(a.left, WaveTimeText(header_.StartSample, g_InputWaveFormat.samplesPerSec,
                                      g_DisplayParams.waveTimeFormat, g_SectionTime.start));
    first.AtRight(a.right, PrintfText("%u", static_cast<unsigned>(record_.number)));
    if (const std::string event = WaveEventTitle(header_); !event.empty())
        first.AtCentre((a.left + a.right) / 2, event);

    FrameTextRow second(dc, room, a.bottom + ch / 4, cw);
    // Placed first, since the bearing depends on where it ends: with a plot from 0 to 800 and
    // characters 8 wide, the bearing starts at 400 - 56 = 344, or one character after the scale
    // text if that is further right.
    second.AtLeft(a.left, WaveScaleText(scaleExponent_));
    // The bearing keeps its place left of the middle unless the scale
    // reaches it.
    if (const std::string bearing = WaveBearingText(header_); !bearing.empty())
        second.AtLeft(std::max((a.left + a.right) / 2 - 7 * cw, second.End() + cw), bearing);
    std::string right;
    if (g_DisplayParams.waveFiltered)
        right = "Filtered";
    if (header_.EventId != 0)
        right += (right.empty() ? "" : "  ") + PrintfText("Event %d", int{header_.EventId});
    if (!right.empty())
        second.AtRight(a.right, right);

    shownEnd_ = header_.StartSample + header_.Samples;

    // The trace labels run upwards beside the plot, each centred on its
    // band; one that would meet another or leave the window is left out.
    plat::FontStyle font;
    font.face = "Univers";
    font.weight = plat::FontBold;
    // Tenths of a degree, so the text is turned by 90 degrees.
    font.escapement = 900;
    plat::SelectedFont selected(dc, font);
    dc.setTextAlign({plat::TextHAlign::Centre, plat::TextVAlign::Top});
    const int height = a.bottom - a.top;
    // With the plot's top at 30 and a height of 400, the label at 3 / 4 is centred on 330.
    for (const TraceLabel& label : TraceLabels(panes_))
        room.Text(dc, 2, a.top + height * label.numerator / label.denominator, label.text, cw / 2);
}
