/*
 * Runs detection from set-up to tear-down on one thread. Each pass of the block loop queries the
 * acquisition for its frame count, acts on requests, waits until enough frames are there, then
 * filters a block and hands it to the trigger. The stream position, the available count and the
 * open section live in ctx_, which the trigger shares. Each way out through an end reason closes
 * the section first, and AnalysisEnd ignores a second close.
 */
#include "acquisition/DetectionLoop.h"

#include "acquisition/AdcMessages.h"
#include "acquisition/AdcStatus.h"
#include "acquisition/DetectionCommand.h"
#include "acquisition/DetectionThread.h"
#include "platform/core/Clock.h"
#include "platform/core/MessageCore.h"

#include <algorithm>
#include <limits>

namespace {

constexpr std::uint32_t WaitStepMs = 20;
// The longest wait for the main window between looks at a stop request; the
// click that brings the queue low enough ends the wait sooner.
constexpr std::uint32_t MainWindowWaitMs = 2;
// Together with WaitStepMs this bounds one wait for data at about two seconds of sleep. Frames
// that trickle in do not restart the count; only reaching wanted_ ends the wait normally.
constexpr int MaxWaits = 100;

bool IsWavInput(std::uint32_t device)
{
    return device == AdcWavPlay || device == AdcWavDirect;
}

bool IsPipeInput(std::uint32_t device)
{
    return device == AdcPipe || device == AdcPipeDriven;
}

} // namespace

// ctx_ is declared before trigger_ in the class, so it is already built when the trigger receives
// it. Keep that order.
DetectionLoop::DetectionLoop(plat::WindowHandle adcWindow, plat::WindowHandle mainWindow)
    : adcWindow_(adcWindow), trigger_(ctx_)
{
    ctx_.mainWindow = mainWindow;
}

int DetectionLoop::AnalysisThreadProc()
{
    ctx_.analysisState = AnalysisIdle;
    target_ = 0;
    if (plat::sendMessage(adcWindow_, AdcMsgQuery, 0, 0) != AdcRunning)
        return 0;
    AdcBufferInfo buffer;
    if (plat::sendMessage(adcWindow_, AdcMsgGetBuffer, 0, reinterpret_cast<plat::LParam>(&buffer)) == 0 ||
        buffer.bytes < 4)
        return 0;
    ctx_.ring = DetectionRing(buffer);
    ctx_.readIndex = 0;
    // Taken before TriggerSetup and SetBlockSize, since the sample rate and device type come from
    // these settings.
    ctx_.settings = TakeDetectionSettings();
    ctx_.sampleRate = ctx_.settings.format.samplesPerSec;
    device_ = ctx_.settings.device.deviceType;
    const bool triggerBuilt = trigger_.TriggerSetup();
    SetBlockSize();
    ctx_.processed = 0;
    ctx_.sectionStart = 0;
    nextReport_ = ctx_.sampleRate;
    if (IsWavInput(device_) && ctx_.settings.fileHeader.formatVersion >= 5) {
        SetAnalysisState(AnalysisRunning);
        target_ = 0;
        AnalysisStart();
    } else {
        SetAnalysisState(AnalysisPreparing);
        // Half a second of frames passes before the first section opens: at 44100 frames per
        // second, target_ is 22050.
        target_ = ctx_.sampleRate / 2;
    }
    ctx_.status = DetectorStatusRecord{};
    PostDetectorStatus(ctx_.mainWindow, StatusLoopStart);
    AnalysisLoop();
    trigger_.ReportCrowdedClicks();
    PostDetectorStatus(ctx_.mainWindow, StatusLoopEnd);
    // Lowered here because a run that ends with a full buffer would otherwise leave the flag set
    // after the thread has gone.
    g_FastStore = 0;
    SetAnalysisState(AnalysisIdle);
    if (triggerBuilt)
        trigger_.TriggerTeardown();
    return 0;
}

void DetectionLoop::SetBlockSize()
{
    // A tenth of a second, and at least one frame, so that a rate below 10 cannot give an empty
    // block. At 44100 a block is 4410 frames and wanted_ is 13230.
    block_ = std::max<std::uint32_t>(ctx_.sampleRate / 10, 1);
    wanted_ = 3 * block_;
}

void DetectionLoop::SetAnalysisState(std::uint32_t state)
{
    ctx_.analysisState = state;
    PostAnalysisState(ctx_.mainWindow, state);
}

void DetectionLoop::AnalysisStart()
{
    // An open section is left as it is, so its start frame and click number are not reset halfway.
    if (ctx_.sectionOpen)
        return;
    ctx_.sectionOpen = true;
    PostDetectorStatus(ctx_.mainWindow, StatusSectionStart);
    ctx_.sectionStart = ctx_.processed;
    trigger_.SectionStarted();
    ctx_.clickNumber = 0;
}

void DetectionLoop::AnalysisEnd(std::uint16_t reason)
{
    // The first reason wins. When Backlog has closed the section during a stop's last blocks, the
    // later EndUserStop posts nothing.
    if (!ctx_.sectionOpen)
        return;
    // A click still open is dropped; one that has closed is handed over.
    trigger_.SectionEnded();
    SectionEndRecord record;
    // For WAV input an idle acquisition means that the file has run out, so it is reported as the
    // end of the file.
    record.reason = reason == EndAdcNotRunning && IsWavInput(device_) ? std::uint16_t{EndFileEnd} : reason;
    record.length = ctx_.SinceSectionStart();
    PostSectionEnd(ctx_.mainWindow, record);
    ctx_.sectionOpen = false;
}

std::uint32_t DetectionLoop::Query(std::uint32_t request)
{
    query_.framesConsumed = static_cast<std::uint32_t>(ctx_.processed);
    const auto status = static_cast<std::uint32_t>(
        plat::sendMessage(adcWindow_, AdcMsgQuery, request, reinterpret_cast<plat::LParam>(&query_)));
    // The 32-bit counter, extended from the 64-bit processed count; a
    // counter that went backwards brings nothing new.
    const std::uint32_t ahead = query_.frameCount.load() - static_cast<std::uint32_t>(ctx_.processed);
    // A counter 3 frames behind gives 0xFFFFFFFD, above the signed maximum, and leaves available
    // alone. The max also keeps available from shrinking, so Unprocessed does not drop because of
    // a query.
    if (ahead <= std::numeric_limits<std::int32_t>::max())
        ctx_.available = std::max(ctx_.available, ctx_.processed + ahead);
    return status;
}

std::uint32_t DetectionLoop::EndOfData()
{
    AnalysisEnd(EndFileEnd);
    if (device_ == AdcPipeDriven)
        plat::postMessage(adcWindow_, AdcMsgRelease);
    return EndFileEnd;
}

void DetectionLoop::AnalyseWhatCame(bool fetch)
{
    if (!IsPipeInput(device_))
        return;
    if (fetch) {
        // Asks for just enough to fill half the ring: with 1000 frames of room and 200 waiting,
        // the request is 300.
        const std::uint64_t half = ctx_.ring.Frames() / 2;
        const std::uint64_t unprocessed = Unprocessed();
        Query(unprocessed < half ? static_cast<std::uint32_t>(half - unprocessed) : 0);
    }
    const std::uint32_t mode = ctx_.settings.device.triggerMethod;
    if (mode != 1 && mode != 2)
        return;
    // A remainder shorter than a block is left unanalysed. The loop also stops early when
    // ProcessBlock gives an end reason, as the section is closed by then.
    while (Unprocessed() >= block_) {
        bool triggerRan = false;
        if (ProcessBlock(triggerRan) != 0 || !triggerRan)
            return;
    }
}

int DetectionLoop::AnalysisRunControl()
{
    if (DetectionRequested(DetectionStop)) {
        AnalyseWhatCame(true);
        AnalysisEnd(EndUserStop);
        return 1;
    }
    if (DetectionRequested(DetectionNewSection)) {
        // Noted at one boundary, carried out at the next (at once while preparing).
        if (!sectionChangeNoted_ && ctx_.analysisState != AnalysisPreparing) {
            // The request bit stays set, which is what brings the next boundary into the other
            // branch.
            sectionChangeNoted_ = true;
        } else {
            sectionChangeNoted_ = false;
            // End and start happen at the same processed count, so the new section begins at the
            // frame where the old one stopped. While preparing no section is open, and the end
            // does nothing.
            AnalysisEnd(EndNewSection);
            ClearDetectionRequest(DetectionNewSection);
            target_ = 0;
            AnalysisStart();
            SetAnalysisState(AnalysisRunning);
        }
    } else if (ctx_.analysisState == AnalysisPreparing && ctx_.processed >= target_) {
        // Tested only at block boundaries, so the first section may open somewhat later than the
        // target frame.
        target_ = 0;
        SetAnalysisState(AnalysisRunning);
        AnalysisStart();
    }
    if (DetectionRequested(DetectionReload))
        trigger_.ReloadThresholds();
    return 2;
}

bool DetectionLoop::WaitForMainWindow()
{
    if (device_ != AdcWavDirect)
        return true;
    // Going on once the main window has taken a quarter of them back: not
    // at every click it takes, nor a whole sleep after it has caught up.
    while (PendingClicks().load() > MaxPendingClicks) {
        if (DetectionRequested(DetectionStop))
            return false;
        // The result is not needed: the loop tests the count again, and the short limit brings it
        // back to the stop request.
        WaitForClicksTaken(MaxPendingClicks * 3 / 4, std::chrono::milliseconds(MainWindowWaitMs));
    }
    return true;
}

std::uint32_t DetectionLoop::AnalysisLoop()
{
    for (;;) {
        std::uint32_t status = Query(0);
        if (status == AdcIdle) {
            AnalyseWhatCame(false);
            AnalysisEnd(EndAdcNotRunning);
            return EndAdcNotRunning;
        }
        if (AnalysisRunControl() == 1)
            return EndUserStop;
        // With a whole block or more left the loop carries on, and later passes use up the rest
        // until less than a block remains.
        if (status == AdcEndOfData && Unprocessed() < block_)
            return EndOfData();
        // At the end of the data all there will be is in the buffer: no wait.
        for (int tries = 0; Unprocessed() < wanted_ && status != AdcEndOfData;) {
            plat::sleepMs(WaitStepMs);
            // A stop is never held up by a wait for data.
            if (DetectionRequested(DetectionStop)) {
                AnalyseWhatCame(true);
                AnalysisEnd(EndUserStop);
                return EndUserStop;
            }
            const std::uint64_t half = ctx_.ring.Frames() / 2;
            const std::uint64_t unprocessed = Unprocessed();
            status = Query(unprocessed < half ? static_cast<std::uint32_t>(half - unprocessed) : 0);
            if (status == AdcIdle) {
                if (!IsWavInput(device_))
                    PostDetectorStatus(ctx_.mainWindow, StatusAdcStopped);
                AnalyseWhatCame(false);
                AnalysisEnd(EndAdcNotRunning);
                return EndAdcNotRunning;
            }
            if (status == AdcEndOfData) {
                if (Unprocessed() < block_)
                    return EndOfData();
                break;
            }
            // The count is raised after each query that brought neither idle nor end of data, so
            // the 101st such query gives up.
            if (++tries > MaxWaits) {
                PostDetectorStatus(ctx_.mainWindow, StatusNoData, MaxWaits * WaitStepMs);
                PostDetectorStatus(ctx_.mainWindow, StatusAdcStopped);
                AnalysisEnd(EndAdcStalled);
                return EndAdcStalled;
            }
        }
        if (!WaitForMainWindow()) {
            AnalysisEnd(EndUserStop);
            return EndUserStop;
        }
        bool triggerRan = false;
        if (const std::uint32_t reason = ProcessBlock(triggerRan); reason != 0 || !triggerRan)
            return reason;
    }
}

std::uint32_t DetectionLoop::ProcessBlock(bool& triggerRan)
{
    // The settings the GUI may have changed, once a block.
    RefreshDetectionSettings(ctx_.settings);
    trigger_.TakeVetoLevel();

    std::int16_t max0 = 0, max1 = 0;
    ctx_.ring.Maxima(ctx_.processed, block_, max0, max1);
    // The maxima are read before FilterUpTo is called for this pass, but the previous pass may
    // already have filtered this block as its next one.
    PostDetectorStatus(ctx_.mainWindow, StatusBlockMaxima, BlockMaximaWord(max0, max1));

    // This block (on the first) and the next one, filtered ahead of the
    // trigger, as far as the acquisition has written.
    ctx_.filters.FilterUpTo(ctx_.ring, ctx_.processed + 2 * std::uint64_t{block_}, ctx_.available);

    const std::uint32_t mode = ctx_.settings.device.triggerMethod;
    if (mode != 1 && mode != 2)
        return 0;
    trigger_.Run(block_);
    triggerRan = true;

    if (const std::uint32_t reason = Backlog(); reason != 0)
        return reason;
    // nextReport_ moves by one second of frames from its old value, not from the current frame, so
    // block lengths do not make the reports drift.
    if (ctx_.processed > nextReport_) {
        trigger_.NoiseReport();
        nextReport_ += ctx_.sampleRate;
    }
    return 0;
}

std::uint32_t DetectionLoop::Backlog()
{
    const std::uint64_t fill64 = Unprocessed() * 100 / ctx_.ring.Frames();
    // Whole percent, rounded down: 50.9 percent counts as 50 and does not yet raise the flag.
    // Between 20 and 50 the flag keeps its state, which stops it flickering around one limit.
    const auto fill = static_cast<std::int32_t>(std::min<std::uint64_t>(fill64, 0x7FFFFFFF));
    ctx_.status.bufferFill = fill;
    if (fill > 50 && !g_FastStore)
        g_FastStore = 1;
    else if (fill < 20 && g_FastStore)
        g_FastStore = 0;
    // From 81 percent the run ends, before the acquisition can overwrite frames not yet processed.
    if (fill > 80) {
        PostDetectorStatus(ctx_.mainWindow, StatusBufferFull);
        AnalysisEnd(EndBufferFull);
        return EndBufferFull;
    }
    return 0;
}
