/*
 * Carries requests to the detection thread as bits of one atomic word, and writes ON and OFF
 * thresholds into the shared settings. An edit by the user and a report from the trigger both
 * write under the settings lock, and the edit count decides whether the report's thresholds may go
 * in.
 */
#include "acquisition/DetectionCommand.h"

#include "acquisition/DetectionMessages.h"
#include "model/SettingsBlocks.h"
#include "model/SettingsLock.h"

#include <mutex>

std::atomic<std::uint32_t> g_DetectionCommand{0};
std::atomic<std::uint8_t> g_FastStore{0};

void ClearDetectionCommand()
{
    g_DetectionCommand.store(0);
}

void RequestDetection(DetectionRequest request)
{
    g_DetectionCommand.fetch_or(request);
}

bool DetectionRequested(DetectionRequest request)
{
    return (g_DetectionCommand.load() & request) != 0;
}

void ClearDetectionRequest(DetectionRequest request)
{
    // For DetectionNewSection the mask is 0xFFFFFFFD, so a stop or reload raised at the same
    // moment stays set.
    g_DetectionCommand.fetch_and(~static_cast<std::uint32_t>(request));
}

namespace {

// Guarded by the settings lock.
std::uint32_t thresholdEdits = 0;

} // namespace

void StoreThresholdsForReload(std::int16_t on, std::int16_t off)
{
    std::lock_guard<std::mutex> guard(SettingsLock());
    g_TriggerParams.onThreshold = on;
    g_TriggerParams.offThreshold = off;
    ++thresholdEdits;
    RequestDetection(DetectionReload);
}

std::uint32_t ThresholdEdits()
{
    return thresholdEdits;
}

void StoreReportedThresholds(const HistogramReport& report)
{
    std::lock_guard<std::mutex> guard(SettingsLock());
    // After a second edit, a report still carrying count 1 changes neither threshold.
    if (report.thresholds && report.thresholdEdits == thresholdEdits) {
        g_TriggerParams.onThreshold = report.thresholds->on;
        g_TriggerParams.offThreshold = report.thresholds->off;
    }
    if (report.vetoLevel)
        g_TriggerParams.overloadVetoLevel = *report.vetoLevel;
}
