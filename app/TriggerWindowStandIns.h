// The first- and second-level trigger windows as far as the main window
// uses them, with their final signatures. Until the windows themselves are
// built these are plain display windows that keep what they are told: the
// first-level window takes the detector's histograms (and frees them), the
// click rate, the veto state and the block levels; the second-level window
// counts the clicks that passed and takes the rate.
//
// g_TriggerWindow and g_SecondLevelWindow point to the windows while they
// exist; each window clears its pointer when it is destroyed.
//
// Threads: GUI thread only; the detector's records reach the first-level
// window as posted messages.
#pragma once
#include "app/SonadexMDIChild.h"

#include <cstdint>
#include <memory>

struct HistogramReport;

class RealTimeAnal : public TSonadexMDIChild {
public:
    RealTimeAnal(plat::MdiClient& client, const std::string& title);
    ~RealTimeAnal() override;

    // AnalMsgStatus from the main window: 3 histograms (taken over), 13 the
    // click rate, 16 the veto state, 17 the block levels; only while analysing.
    plat::LResult EvStatus(plat::WParam code, plat::LParam value);
    void SetHistograms(std::unique_ptr<HistogramReport> report);
    // The click-rate gauge; the rate also goes to the second-level window.
    void SetGauge(std::int32_t rate);
    void ShowLevels(std::int16_t channel0, std::int16_t channel1);

    std::int32_t Gauge() const { return gauge_; }
    bool VetoActive() const { return vetoActive_; }
    int HistogramsSeen() const { return histogramsSeen_; }
    bool canClose() override;

private:
    std::int32_t gauge_ = 0;
    bool vetoActive_ = false;
    int histogramsSeen_ = 0;
    std::int16_t levels_[2] = {};
};

class T2Display : public TSonadexMDIChild {
public:
    T2Display(plat::MdiClient& client, const std::string& title);
    ~T2Display() override;

    // True when the energy test, the bearing veto's removal of clicks or the
    // narrow-band rejection is switched on.
    static bool AnyTestOn();
    // One more click accepted by the second-level stage (when passed).
    void CountPassed(bool passed = true);
    // The first-level rate of the last second; the passed count starts again.
    void UpdateRate(std::int32_t rate);

    std::int32_t PassedCount() const { return passed_; }
    std::int32_t Rate() const { return rate_; }
    bool canClose() override;

private:
    std::int32_t passed_ = 0;
    std::int32_t rate_ = 0;
};

extern RealTimeAnal* g_TriggerWindow;
extern T2Display* g_SecondLevelWindow;
