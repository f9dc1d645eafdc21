/*
 * Receives the status messages of the analysis and keeps the latest figures for two trigger
 * windows. EvStatus sorts each message by its code, and SetGauge passes the click rate on to the
 * second window if there is one. Outside raw data analysis the messages change nothing, and both
 * windows may close.
 */
#include "app/TriggerWindowStandIns.h"

#include "acquisition/DetectionMessages.h"
#include "app/ApplicationMode.h"
#include "model/SettingsBlocks.h"
#include "platform/core/Seams.h"

RealTimeAnal* g_TriggerWindow = nullptr;
T2Display* g_SecondLevelWindow = nullptr;

RealTimeAnal::RealTimeAnal(plat::MdiClient& client, const std::string& title) : TSonadexMDIChild(client, title)
{
    onMessage(AnalMsgStatus, [this](plat::WParam code, plat::LParam value) { return EvStatus(code, value); });
}

RealTimeAnal::~RealTimeAnal()
{
    // The pointer is cleared only when it is this window's, so an older window going away does not
    // disconnect a newer one.
    if (g_TriggerWindow == this)
        g_TriggerWindow = nullptr;
}

plat::LResult RealTimeAnal::EvStatus(plat::WParam code, plat::LParam value)
{
    // The histograms are this window's once delivered, whatever the mode.
    std::unique_ptr<HistogramReport> report;
    // Taken before the mode check, so that the early return below still frees the report.
    if (code == StatusHistograms)
        report = TakeHistogramReport(value);
    if (plat::applicationMode() != ModeAnalysingRawData)
        return 0;
    switch (code) {
    case StatusHistograms:
        SetHistograms(std::move(report));
        break;
    case StatusClickRate:
        SetGauge(static_cast<std::int32_t>(value));
        break;
    case StatusVeto:
        vetoActive_ = value != 0;
        break;
    case StatusBlockMaxima: {
        // One value carries two signed 16-bit levels, channel 0 in the low half: 0x0002FFFF gives
        // -1 and 2.
        const auto word = static_cast<std::uint32_t>(value);
        ShowLevels(static_cast<std::int16_t>(word & 0xFFFF), static_cast<std::int16_t>(word >> 16));
        break;
    }
    default:
        break;
    }
    return 0;
}

void RealTimeAnal::SetHistograms(std::unique_ptr<HistogramReport> report)
{
    // Only the arrival is counted, a null report not at all; the report itself is freed on return.
    if (report)
        ++histogramsSeen_;
}

void RealTimeAnal::SetGauge(std::int32_t rate)
{
    gauge_ = rate;
    if (g_SecondLevelWindow)
        g_SecondLevelWindow->UpdateRate(rate);
}

void RealTimeAnal::ShowLevels(std::int16_t channel0, std::int16_t channel1)
{
    levels_[0] = channel0;
    levels_[1] = channel1;
}

bool RealTimeAnal::canClose() { return plat::applicationMode() != ModeAnalysingRawData; }

T2Display::T2Display(plat::MdiClient& client, const std::string& title) : TSonadexMDIChild(client, title) {}

T2Display::~T2Display()
{
    if (g_SecondLevelWindow == this)
        g_SecondLevelWindow = nullptr;
}

bool T2Display::AnyTestOn()
{
    return g_TriggerParams.energyTestOn != 0 || g_TriggerParams.vetoRemovesClick != 0 ||
           g_SecondLevelParams.active != 0;
}

void T2Display::CountPassed(bool passed)
{
    if (passed)
        ++passed_;
}

void T2Display::UpdateRate(std::int32_t rate)
{
    rate_ = rate;
    // Counting restarts with each rate, so passed_ holds the passes since the latest one.
    passed_ = 0;
}

bool T2Display::canClose() { return plat::applicationMode() != ModeAnalysingRawData || !AnyTestOn(); }
