#include "acquisition/DetectionCommand.h"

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
    g_DetectionCommand.fetch_and(~static_cast<std::uint32_t>(request));
}

void StoreThresholdsForReload(std::int16_t on, std::int16_t off)
{
    std::lock_guard<std::mutex> guard(SettingsLock());
    g_TriggerParams.onThreshold = on;
    g_TriggerParams.offThreshold = off;
    RequestDetection(DetectionReload);
}
