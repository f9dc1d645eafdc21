// The "First Level Trigger" window: while detection runs it shows what the
// first-level trigger sees: the histograms of the trigger value of each
// channel with the OFF, ON and overload-veto thresholds over them, the peak
// level of each channel, the click rate, and whether the overload veto is
// in force. With fixed thresholds the operator drags their lines; the new
// values reach the detector and the defaults file at once.
//
// The main window forwards the detector's AnalMsgStatus codes 3 (histogram
// snapshots, taken over), 13 (click rate), 16 (veto) and 17 (block peaks);
// they change the picture only while analysing (application mode 2), and a
// snapshot pair is freed in any case.
//
// g_TriggerWindow points to the one window while it exists; the window
// clears it when it is destroyed.
//
// Threads: GUI thread only; the detector's records arrive as posted messages.
#pragma once
#include "acquisition/windows/LevelGauge.h"
#include "acquisition/windows/RealTimeAnalGraph.h"
#include "acquisition/windows/TriggerWindowField.h"
#include "acquisition/windows/TriggerWindowScales.h"
#include "acquisition/windows/TriggerWindowView.h"
#include "app/SonadexMDIChild.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class Histo;
struct HistogramReport;
namespace plat {
class PaintWindow;
}

class RealTimeAnal : public TSonadexMDIChild, private TriggerWindowViewOwner {
public:
    RealTimeAnal(plat::MdiClient& client, const std::string& title);
    ~RealTimeAnal() override;

    plat::LResult EvStatus(plat::WParam code, plat::LParam value);
    // Code 3: the window takes the snapshots and frees the ones it held.
    void SetHistograms(std::unique_ptr<HistogramReport> report);
    // Code 13: clicks per second; also the second-level window's rate.
    void SetGauge(std::int32_t rate);
    // Code 17: the block peaks of the two channels.
    void ShowLevels(std::int16_t channel0, std::int16_t channel1);
    // After a settings page saved thresholds: fields and graph again.
    void ShowThresholds();
    // End of a drag: the fields' values into TriggerParams, the detector
    // told to reload them, the block saved, code 15 to the main window.
    void ApplyThresholds();
    bool canClose() override;

    // --- what the window shows (the graph reads it; tests too) ----------
    plat::PaintWindow& View() const;
    const plat::Rect& GraphRect() const { return graphRect_; }   // the graph's client area in the view
    RTanalGraph& Graph() { return graph_; }
    int HistogramCount() const { return histogramCount_; }
    const Histo* Histogram(int i) const { return histograms_[i].get(); }
    int Bins() const { return bins_; }
    float PeakCount() const { return peakCount_; }
    bool VetoActive() const { return vetoActive_; }
    bool PaintBlocked() const { return paintBlocked_; }
    // The graph's scale at the last snapshot (low at least 1.0).
    FirstLevelScale Scale() const;
    const LevelGauge& LevelGaugeOf(int channel) const { return levels_[channel]; }
    const LevelGauge& RateGauge() const { return rate_; }
    const TriggerWindowField& ThresholdsLabel() const { return thresholdsLabel_; }
    const TriggerWindowField& OffField() const { return offField_; }
    const TriggerWindowField& OnField() const { return onField_; }
    // The veto's caption and value field while the overload veto is on.
    const std::optional<TriggerWindowField>& VetoLabel() const { return vetoLabel_; }
    const std::optional<TriggerWindowField>& VetoField() const { return vetoField_; }
    // The texts under the graph at the last paint, with their boxes.
    const std::vector<AxisLabel>& AxisLabels() const { return axisLabels_; }

    // --- for the graph ------------------------------------------------------
    void WriteDragValue(RTanalGraph::Line line, const std::string& text);
    // Paints the graph strip from x0 to x1 (graph coordinates) at once.
    void RepaintGraphStrip(int x0, int x1);
    void RepaintGraph();

    void LayoutGauges();
    // Opens the detection settings sheet, as the main window's command does.
    void EvLButtonDblClk();

    // The view's painting and mouse, routed here (the view's coordinates).
    void Paint(plat::DrawContext& dc) override;
    void MouseDown(plat::Point p) override;
    void MouseMove(plat::Point p) override;
    void MouseUp(plat::Point p) override;
    void DoubleClick() override;
    void RightClick(plat::Point p) override;
    void Sized() override;

private:
    void UpdateThresholdStatics();
    // Places the value row in a window `width` wide: "Thresholds", OFF, ON,
    // and the veto's label and value when asked. A row wider than the window
    // leaves out its captions ("Thresholds" first, then "Veto"), starts at
    // the window's edge, and last leaves out the veto's value, so that no
    // box is cut; returns where the row ends.
    int PlaceValueRow(int width, bool withVeto);
    void PaintAxis(plat::DrawContext& dc);

    std::unique_ptr<Histo> histograms_[2];
    int histogramCount_ = 1;
    int bins_ = 0;
    bool log_ = true;
    float low_ = 1.0f;
    float high_ = 32768.0f;
    float peakCount_ = 1.0f;
    bool vetoActive_ = false;
    bool paintBlocked_ = false;
    int charWidth_ = 8;
    int lineHeight_ = 19;
    int textHeight_ = 16;
    plat::Rect graphFrame_{};   // the graph with its sunken edge
    plat::Rect graphRect_{};
    TriggerWindowField thresholdsLabel_;
    TriggerWindowField offField_;
    TriggerWindowField onField_;
    std::optional<TriggerWindowField> vetoLabel_;
    std::optional<TriggerWindowField> vetoField_;
    plat::Rect vetoLabelRect_{};
    plat::Rect vetoFieldRect_{};
    LevelGauge levels_[2];
    LevelGauge rate_;
    RTanalGraph graph_;
    std::vector<AxisLabel> axisLabels_;
};

extern RealTimeAnal* g_TriggerWindow;
