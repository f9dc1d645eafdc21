// The "Second Level Trigger" window: one histogram per second-level test
// (click energy, bearing, narrow band), fed with the measure of every click
// that reaches the test; one of them shown as a curve with the test's
// threshold as a line the operator drags; gauges of the clicks per second
// passing every test and of that as a percentage of the first-level rate.
// A dropped line stores the threshold, writes the defaults file and tells
// the main window (code 15).
//
// While it exists it is the second-level tests' feed (SecondLevelFeeds) and
// g_SecondLevelWindow points to it; its destructor undoes both.
//
// Threads: GUI thread only (the tests run there for every new click).
#pragma once
#include "acquisition/windows/LevelGauge.h"
#include "acquisition/windows/T2DisplayGraph.h"
#include "acquisition/windows/TriggerWindowField.h"
#include "acquisition/windows/TriggerWindowScales.h"
#include "acquisition/windows/TriggerWindowView.h"
#include "app/SonadexMDIChild.h"

#include <cstdint>
#include <memory>
#include <vector>

class Histo;
class SecondLevelFeeds;
namespace plat {
class PaintWindow;
}

class T2Display : public TSonadexMDIChild, private TriggerWindowViewOwner {
public:
    enum Shown : int { ShownEnergy = 1, ShownBearing = 2, ShownNarrowBand = 3 };

    T2Display(plat::MdiClient& client, const std::string& title);
    ~T2Display() override;

    // Feeds of the second-level tests.
    void AddEnergy(float energy);
    void AddBearing(float degrees);
    void AddNarrowBand(float percent);
    // One more click accepted by the second-level stage (when passed).
    void CountPassed(bool passed = true);
    // About once a second, the first-level rate: the gauges, a new snapshot
    // of the shown histogram, and every histogram halves.
    void UpdateRate(std::int32_t triggerRate);
    // After the second-level page's Apply: threshold text and everything again.
    void Refresh();
    // True when the energy test, the bearing veto's removal of clicks or the
    // narrow-band rejection is switched on.
    static bool AnyTestOn();
    bool canClose() override;

    // 0: the first test switched on. A test switched off changes nothing.
    void SelectHistogram(int choice);
    void CopyHistogram();
    void ShowThresholdText();
    void Layout();
    // The value field's number becomes the shown test's threshold.
    void ApplyThreshold();

    // The right-click menu: the three histograms, the shown one checked,
    // those whose test is off greyed.
    struct MenuItem {
        unsigned command;
        const char* text;
        bool checked;
        bool greyed;
    };
    std::vector<MenuItem> HistogramMenu() const;

    // --- what the window shows (the graph reads it; tests too) ----------
    plat::PaintWindow& View() const;
    const plat::Rect& GraphRect() const { return graphRect_; }
    T2Graph& Graph() { return graph_; }
    int ShownHistogram() const { return shown_; }
    SecondLevelScale Scale() const { return {shownLow_, shownHigh_, shownLog_}; }
    float ShownPeak() const { return shownPeak_; }
    const std::vector<float>& BinsCopy() const { return binsCopy_; }
    const Histo& Histogram(int which) const;
    std::int32_t PassedCount() const { return passed_; }
    const LevelGauge& RateGauge() const { return rate_; }
    const LevelGauge& PassGauge() const { return pass_; }
    const TriggerWindowField& ThresholdField() const { return thresholdValue_; }
    // The shown test's threshold as the settings hold it.
    float Threshold() const;

    // --- for the graph ------------------------------------------------------
    void WriteThresholdValue(const std::string& text);
    void RepaintGraphStrip(int x0, int x1);
    void RedrawGraph();

    // The view's painting and mouse, routed here (the view's coordinates).
    // A double click opens the detection settings sheet unless the program
    // is busy.
    void Paint(plat::DrawContext& dc) override;
    void MouseDown(plat::Point p) override;
    void MouseMove(plat::Point p) override;
    void MouseUp(plat::Point p) override;
    void DoubleClick() override;
    void RightClick(plat::Point p) override;
    void Sized() override;

private:
    void PaintAxis(plat::DrawContext& dc);
    Histo& HistogramOf(int which);

    LevelGauge rate_;
    LevelGauge pass_;
    plat::Rect graphFrame_{};   // the graph with its sunken edge
    plat::Rect graphRect_{};
    int rateCaptionX_ = 0;
    int passCaptionX_ = 0;
    float shownPeak_ = 1.0f;
    float shownHigh_ = 100000.0f;
    float shownLow_ = 0.01f;
    int shownBins_ = 25;
    std::int32_t passed_ = 0;
    std::uint32_t lastUpdate_ = 0;
    bool shownLog_ = true;
    std::vector<float> binsCopy_;
    TriggerWindowField thresholdCaption_;
    TriggerWindowField thresholdValue_;
    T2Graph graph_;
    int shown_ = ShownEnergy;
    std::unique_ptr<Histo> energy_;
    std::unique_ptr<Histo> narrowBand_;
    std::unique_ptr<Histo> bearing_;
    int charWidth_ = 8;
    int lineHeight_ = 19;
    std::shared_ptr<SecondLevelFeeds> previousFeeds_;
};

extern T2Display* g_SecondLevelWindow;
