/*
 * Maps a device type to a row of driver functions and runs start, stop, release and frame count
 * through it. A start takes a fresh copy of the settings and stores the device type in
 * g_AdcDevice; stop and query look the driver up by that stored value, so a device changed in the
 * settings meanwhile does not redirect them. A type with no row is skipped.
 */
#include "acquisition/AdcDispatch.h"

#include "acquisition/AdcMessages.h"
#include "acquisition/AdcPipe.h"
#include "acquisition/AdcSettings.h"
#include "acquisition/AdcStatus.h"
#include "acquisition/CbBoard.h"
#include "acquisition/NiDaq.h"
#include "acquisition/NiDaqmx.h"
#include "acquisition/NiFrames.h"
#include "acquisition/ShowMessageBox.h"
#include "acquisition/SoundCard.h"
#include "acquisition/WavDirect.h"
#include "acquisition/WavPlay.h"
#include "platform/core/MessageCore.h"

namespace {

struct AdcDriver {
    std::uint32_t deviceType;
    void (*start)();
    void (*stop)();
    void (*release)();
    std::uint32_t (*frameCount)(const AdcQueryBlock& block);
};

std::uint32_t WavDirectQuery(const AdcQueryBlock& block)
{
    // Reading goes on only while the run lasts: after the end of the data
    // (status 4) or a stop the buffer holds all there will be.
    if (g_AdcStatus == AdcRunning) {
        // A true result posts AdcMsgReadAhead, so reading goes on without waiting for the next
        // query. A false one sets status 4, which the same query already returns, because
        // AdcGetCount reads the status after this call.
        if (WavDirectRead(block))
            plat::postMessage(g_AdcWindow, AdcMsgReadAhead);
        else
            AdcSetStatus(AdcEndOfData);
    }
    return WavDirectFrameCount();
}

// Both NI types share one frame counter, and both pipe types another. Type 6 uses its stop as
// release too; type 9 has an empty start and stop, so from this table only its release ends a run.
const AdcDriver Drivers[] = {
    {AdcSoundCard, SoundCardStart, SoundCardStop, SoundCardRelease,
     [](const AdcQueryBlock&) { return SoundCardFrameCount(); }},
    {AdcWavPlay, WavPlayStart, WavPlayStop, WavPlayRelease,
     [](const AdcQueryBlock&) { return WavPlayFrameCount(); }},
    {AdcCbBoard, CbStart, CbStop, CbRelease, [](const AdcQueryBlock&) { return CbFrameCount(); }},
    {AdcWavDirect, WavDirectStart, WavDirectStop, WavDirectFree, WavDirectQuery},
    {AdcNiDaq, NiDaqStart, NiDaqStop, NiDaqRelease, [](const AdcQueryBlock&) { return NiFrameCount(); }},
    {AdcPipe, AdcPipeStart, AdcPipeStop, AdcPipeStop, [](const AdcQueryBlock&) { return PipeFrameCount(); }},
    {AdcPipeDriven, PipeDrivenStart, PipeDrivenStop, PipeStopSection,
     [](const AdcQueryBlock&) { return PipeFrameCount(); }},
    {AdcNiDaqmx, NiDaqmxStart, NiDaqmxStop, NiDaqmxRelease, [](const AdcQueryBlock&) { return NiFrameCount(); }},
};

const AdcDriver* DriverFor(std::uint32_t deviceType)
{
    for (const AdcDriver& driver : Drivers)
        if (driver.deviceType == deviceType)
            return &driver;
    return nullptr;
}

std::uint32_t ConfiguredDevice()
{
    AdcTakeSettings();
    return g_AdcSettings.device.deviceType;
}

} // namespace

void AdcStart()
{
    // Every status but 0 refuses, so a run at the end of its data (4) must be stopped before the
    // next start.
    if (g_AdcStatus != AdcIdle) {
        ShowMessageBox(g_AdcWindow, "Board already running", "Problem", 0);
        return;
    }
    SoundCardResetPosition();
    WavPlayResetPosition();
    g_AdcDevice = ConfiguredDevice();
    if (const AdcDriver* driver = DriverFor(g_AdcDevice))
        driver->start();
}

void AdcStop()
{
    if (g_AdcStatus == AdcIdle) {
        AdcShutdown();
        return;
    }
    if (const AdcDriver* driver = DriverFor(g_AdcDevice))
        driver->stop();
}

std::intptr_t AdcShutdown()
{
    // Before the first start g_AdcDevice is 0; the fallback then refreshes g_AdcSettings but
    // leaves g_AdcDevice at 0.
    const std::uint32_t device = g_AdcDevice != AdcNoDevice ? g_AdcDevice.load() : ConfiguredDevice();
    if (const AdcDriver* driver = DriverFor(device))
        driver->release();
    // Covers types without a driver. The owner can hear status 0 twice, as the pipe releases
    // already set it in EndRun.
    AdcSetStatus(AdcIdle);
    return 0;
}

std::uint32_t AdcGetCount(AdcQueryBlock* block)
{
    if (block)
        if (const AdcDriver* driver = DriverFor(g_AdcDevice))
            block->frameCount = driver->frameCount(*block);
    return g_AdcStatus;
}
