// The click waveform window "Click Waveform": the two-channel waveform of
// one click (the newest while detection runs, or the one the operator
// selects, labels or plays on the bearing/time display), with the click's
// number, time, event, scale, bearing and IPI above and below the plot.
// The plot is its pane, ClickPlot, which also carries the measuring tools.
// Three views (both channels, their phase-delayed difference, or both
// together), a filtered view, a pop-up menu, labelling and playback of the
// shown click and output of the shown traces to a text file.
//
// While detecting, the clicks that arrive are shown at screen rate: the
// newest of them once per frame interval (ShowNewClick).
//
// The window keeps its own copies of the click's frames and envelope, so
// the click may leave memory while it is shown; commands that act on the
// click itself find it again as the same record (ShownClickRecord) and do
// nothing when it is gone. The difference trace is made with one delay d
// and the two always travel together.
//
// At most one exists; g_ClickWaveWindow points to it while it does.
//
// Threads: GUI thread only.
#pragma once
#include "app/SonadexMDIChild.h"
#include "display/DisplayWindowParts.h"
#include "display/ClickWaveScale.h"
#include "display/NewestClickShow.h"
#include "display/PaintWhen.h"
#include "display/ShownClickRecord.h"
#include "model/ClickHeader.h"
#include "model/CommandIds.h"
#include "platform/gdi/Geometry.h"
#include "platform/gdi/TextLayout.h"
#include "platform/ui/PopupMenu.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace plat {
class DrawContext;
class PaintWindow;
}
class ClickPlot;
class DisplayClientArea;
class OldClick;

class TClickWave : public TSonadexMDIChild {
public:
    TClickWave(plat::MdiClient& client, const std::string& title);
    ~TClickWave() override;

    // Refused while detecting or while a click file is open.
    bool canClose() override;

    // Shows a click; null repaints with the current settings (and makes the
    // difference trace again with the delay now in force).
    void ShowClick(OldClick* click, PaintWhen when = PaintWhen::Now);
    // A click that just arrived while detecting: shown within a frame
    // interval unless a newer one arrives meanwhile, which is shown instead.
    void ShowNewClick(OldClick& click) { newClick_.Arrived(click); }
    // The arrived click waiting for its frame is shown now.
    void ShowWaitingClick() { newClick_.Flush(); }
    // The click leaves memory: it is no longer waited for.
    void ClickDeleted(const OldClick* click) { newClick_.Forget(click); }
    // Shows the shown click again when it is still in memory; true then.
    bool ReloadClick();
    // The shown click's event texts follow its labels, when it is in memory.
    void FollowEvents();
    void ClearShownEnd() { shownEnd_ = 0; }
    // The layout and scales for the client size and the shown click.
    void CalcScale();
    // The difference trace with the delay of the offline analysis settings.
    void CalcDifference();
    // The shown click when it is in memory as the same record.
    OldClick* FindShownClick() const;

    // --- commands --------------------------------------------------------------
    void SetView(WaveView view);
    void CmViewFiltered();
    void CmLabelClick();
    void CmPlayClick();
    void CmClearIpi();
    // 112, 113, 114: no measurements, lines, cross correlation.
    void SetMeasurement(std::uint32_t command);
    void WriteToFile();
    // The pop-up menu as it stands now.
    plat::PopupMenu BuildPopupMenu() const;
    // The pop-up menu at a point of a window (this window's client or its pane).
    void EvRButtonDown(plat::WindowHandle window, plat::Point at);
    void EvLButtonDblClk();
    void EvSize();

    // The header rows and trace labels around the pane.
    void DrawHeader(plat::DrawContext& dc);

    // --- what the pane and the cross-correlation window read ---------------------
    const ClickHeader& Header() const { return header_; }
    std::int32_t Number() const { return record_.number; }
    const ShownClickRecord& Record() const { return record_; }
    bool HasFrames() const { return !frames_.empty(); }
    std::span<const std::int16_t> Frames() const { return frames_; }
    // Empty when the click had no envelope.
    std::span<const std::int16_t> Envelope() const { return envelope_; }
    int FrameCount() const { return static_cast<int>(frames_.size() / 2); }
    // Null until made for the shown click.
    const DifferenceTrace* Difference() const { return difference_ ? &*difference_ : nullptr; }
    // The trace, made (with the scales) when missing.
    const DifferenceTrace& EnsureDifference();
    int Panes() const { return panes_; }
    int Peak() const { return peak_; }
    float XScale() const { return xScale_; }
    float YScale() const { return yScale_; }
    double Gain() const { return gain_; }
    int ScaleExponent() const { return scaleExponent_; }
    const WavePlotArea& PlotArea() const { return area_; }
    std::uint32_t ShownEnd() const { return shownEnd_; }
    const plat::TextMetrics& Metrics() const { return metrics_; }
    ClickPlot& Pane() const { return *pane_; }
    plat::PaintWindow& Client() const;

private:
    void ShowNoClick();
    void CopyClick(OldClick& click);
    void Repaint(PaintWhen when = PaintWhen::Now);
    void InstallCommands();

    DisplayClientArea* client_;
    ClickHeader header_{};
    ShownClickRecord record_{};
    double gain_ = 1.0;
    float xScale_ = 0.0f;
    float yScale_ = 0.0f;
    std::vector<std::int16_t> frames_;
    std::vector<std::int16_t> envelope_;
    std::uint32_t shownEnd_ = 0;
    std::optional<DifferenceTrace> difference_;
    int panes_ = 2;
    int peak_ = 1;
    WavePlotArea area_{};
    int scaleExponent_ = 0;
    plat::TextMetrics metrics_{};
    // The pane closes an open cross-correlation window; it goes before the
    // client area it sits on.
    std::unique_ptr<ClickPlot> pane_;
    // Goes before the pane.
    std::optional<DisplayWindowTies<TClickWave>> ties_;
    // Goes first: it shows clicks on this window.
    NewestClickShow newClick_{[this](OldClick& click) { ShowClick(&click, PaintWhen::AtFrame); }};
};

extern TClickWave* g_ClickWaveWindow;
