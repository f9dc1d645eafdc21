/*
 * Runs a two-channel background scan and moves its samples into the circular buffer. CbStart
 * allocates both memories, starts the scan, repeats it if the board grants another rate, and sets
 * the timer. Each tick passes the board's sample index to the progress tracker and copies the
 * chunks that are waiting. Stopping goes the other way: timer, scan, wait for idle, then the
 * memories. All of this shares g_cb and g_AdcBuffer.
 */
#include "acquisition/CbBoard.h"

#include "acquisition/AdcBuffer.h"
#include "acquisition/AdcSettings.h"
#include "acquisition/AdcStatus.h"
#include "acquisition/BoardFailure.h"
#include "acquisition/BoardSettings.h"
#include "acquisition/CbLibrary.h"
#include "acquisition/CbScanProgress.h"
#include "acquisition/ShowMessageBox.h"
#include "platform/core/Clock.h"
#include "platform/core/MessageCore.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

constexpr std::uint32_t ChunkSamples = CbScanProgress::ChunkSamples;
constexpr std::uint32_t ChunkBytes = ChunkSamples * 2;
// Two chunks: 2048 samples for each of the two channels, at 2 bytes a sample.
constexpr std::uint32_t UnitBytes = 8192;
constexpr std::int16_t BoardBits = 12;
// Subtracted from each code of either channel: 2^(bits - 1).
constexpr std::uint16_t CodeOffset = 1u << (BoardBits - 1);
constexpr std::uint32_t StopPollMs = 100;
constexpr int StopTries = 50;

struct CbBoardState {
    int board = 0;
    boardlib::CbMemory memory = nullptr;       // the library's memory the scan fills
    std::vector<std::uint16_t> channelTags;    // scratch of the code conversion
    CbScanProgress progress;
    std::uint32_t writeOffset = 0;
};

CbBoardState g_cb;

// The library writes to this memory while a scan runs, so a running scan has to be stopped first.
// Nulling the pointer prevents a second free and makes a late CbTimer return at once.
void CbFreeBuffer()
{
    AdcDropCircularBuffer();
    if (g_cb.memory)
        CbCall(cbWinBufFree, g_cb.memory);
    g_cb.memory = nullptr;
    g_cb.channelTags.clear();
}

// False only when the circular buffer cannot be had.
bool CbAllocBuffer(std::uint32_t rate)
{
    CbFreeBuffer();
    if (!AdcAllocCircularBuffer(CbBufferBytes(g_AdcSettings.device.bufferSeconds, rate)))
        return false;
    g_cb.memory = Cbw().cbWinBufAlloc ? Cbw().cbWinBufAlloc(CbScanProgress::BoardSamples) : nullptr;
    g_cb.channelTags.assign(ChunkSamples, 0);
    return true;
}

int CbScan(std::int32_t& rate)
{
    // The count covers both channels together. The rate goes in as the wanted one and comes back
    // as the board's own, which CbStart compares.
    return CbCall(cbAInScan, g_cb.board, 0, 1, static_cast<std::int32_t>(CbScanProgress::BoardSamples), &rate,
                  static_cast<int>(g_AdcSettings.device.inputRange), g_cb.memory, boardlib::CbBackgroundContinuous);
}

// A scan error: nothing stays allocated, and the main window shows the
// library's text for the number.
void ScanFailed(int error)
{
    CbFreeBuffer();
    AdcSetStatus(AdcIdle);
    AdcPostError(static_cast<std::uint32_t>(error), 1);
}

void StopBackground()
{
    // An error is only posted; the caller still goes on to its next step.
    if (const int error = CbCall(cbStopBackground, g_cb.board))
        AdcPostError(static_cast<std::uint32_t>(error), 1);
}

// The board's status; nothing when it cannot be asked.
bool QueryStatus(std::int16_t& status, std::int32_t& index)
{
    std::int32_t count = 0;
    return CbCall(cbGetStatus, g_cb.board, &status, &count, &index) == 0;
}

// Waits, 100 ms a time, until the board is idle; after 50 tries it says so
// and gives up.
void WaitUntilIdle()
{
    for (int tries = 1;; ++tries) {
        plat::sleepMs(StopPollMs);
        std::int16_t status = 0;
        std::int32_t index = 0;
        // A board that cannot be asked also ends the wait, since further polls would tell nothing.
        if (!QueryStatus(status, index) || status == 0)
            return;
        // The box comes on the 51st busy poll, after about 5.1 s.
        if (tries > StopTries) {
            char text[64];
            std::snprintf(text, sizeof text, "Computerboard won't stop - status = %x", static_cast<unsigned>(status));
            ShowMessageBox(g_AdcWindow, text, "Error !", 0);
            return;
        }
    }
}

// One chunk from the board's memory into the circular buffer, as signed samples.
void CopyChunk(std::uint32_t first)
{
    std::array<std::uint16_t, ChunkSamples> codes{};
    CbCall(cbWinBufToArray, g_cb.memory, codes.data(), static_cast<std::int32_t>(first),
           static_cast<std::int32_t>(ChunkSamples));
    // Must come before the subtraction below: the channel tags share the 16-bit word with the code
    // and would distort the sample.
    if (g_AdcSettings.device.bits == BoardBits)
        CbCall(cbAConvertData, g_cb.board, static_cast<std::int32_t>(ChunkSamples), codes.data(),
               g_cb.channelTags.data());
    std::array<std::int16_t, ChunkSamples> samples{};
    // Code 0 becomes -2048, 2048 becomes 0 and 4095 becomes 2047.
    for (std::size_t i = 0; i < ChunkSamples; ++i)
        samples[i] = static_cast<std::int16_t>(codes[i] - CodeOffset);
    std::memcpy(g_AdcBuffer.start + g_cb.writeOffset, samples.data(), ChunkBytes);
    g_cb.writeOffset += ChunkBytes;
    // The buffer is a whole number of 8192-byte units and a chunk is 4096 bytes, so the offset
    // meets the end exactly and no copy has to be split.
    if (g_cb.writeOffset >= g_AdcBuffer.bytes)
        g_cb.writeOffset = 0;
}

} // namespace

std::uint32_t CbBufferBytes(std::uint32_t seconds, std::uint32_t rate)
{
    if (rate == 0)
        return 0;
    // A unit holds 2048 frames of both channels. For 10 s at 22050, 220500 / 2048 gives 107 units,
    // or 876544 bytes. The product is formed in 64 bits, and a size beyond 32 bits gives 0 rather
    // than a wrapped value.
    const std::uint64_t units = std::max<std::uint64_t>(1, std::uint64_t{seconds} * rate / ChunkSamples);
    const std::uint64_t bytes = units * UnitBytes;
    return bytes > UINT32_MAX ? 0 : static_cast<std::uint32_t>(bytes);
}

void CbStart()
{
    AdcSetStatus(AdcStarting);
    if (!CbwLoaded()) {
        BoardStartFailed("Can't find cbw32.dll", "Error");
        return;
    }
    g_cb.board = static_cast<int>(g_AdcSettings.device.deviceNumber);
    const std::uint32_t requested = g_AdcSettings.format.samplesPerSec;
    if (!CbAllocBuffer(requested)) {
        BoardStartFailed("Can't allocate buffer memory", "Error");
        return;
    }
    // The library's own error reporting is on only during the start; it is switched off before the
    // timer begins, leaving return values to tell of errors.
    CbCall(cbErrHandling, boardlib::CbReportAll, boardlib::CbStopAll);
    AdcStoreBits(BoardBits);
    std::int32_t rate = static_cast<std::int32_t>(requested);
    if (const int error = CbScan(rate)) {
        ScanFailed(error);
        return;
    }
    if (static_cast<std::uint32_t>(rate) != requested) {
        // The board runs at a rate of its own: the scan starts again with
        // it, in buffers sized for it. A board that grants no rate at all
        // gets no buffer.
        StopBackground();
        CbFreeBuffer();
        // A zero or negative rate becomes 0, for which CbBufferBytes gives no size.
        const std::uint32_t granted = rate > 0 ? static_cast<std::uint32_t>(rate) : 0;
        if (!CbAllocBuffer(granted)) {
            BoardStartFailed("Can't allocate buffer memory", "Error");
            return;
        }
        AdcStoreRate(granted);
        if (const int error = CbScan(rate)) {
            ScanFailed(error);
            return;
        }
    }
    CbCall(cbErrHandling, boardlib::CbDontReport, boardlib::CbDontStop);
    // Offset and progress are reset before the timer is set, so the first tick starts at the
    // beginning of both memories.
    g_cb.writeOffset = 0;
    g_cb.progress = CbScanProgress();
    plat::setTimer(g_AdcWindow, CbTimerId, CbTimerMs);
    AdcSetStatus(AdcRunning);
}

void CbStop()
{
    // The order matters: no new ticks, then no scan, and only when the board is idle is the memory
    // it fills freed.
    plat::killTimer(g_AdcWindow, CbTimerId);
    StopBackground();
    WaitUntilIdle();
    CbFreeBuffer();
    AdcSetStatus(AdcIdle);
}

void CbRelease()
{
    plat::killTimer(g_AdcWindow, CbTimerId);
    std::int16_t status = 0;
    std::int32_t index = 0;
    // Unlike CbStop, this asks first, so a board that is idle or does not answer gets no stop call
    // and no wait.
    if (CbwLoaded() && QueryStatus(status, index) && status == boardlib::CbRunning) {
        StopBackground();
        WaitUntilIdle();
    }
    CbFreeBuffer();
    AdcSetStatus(AdcIdle);
}

void CbTimer()
{
    // A tick already queued when the timer was killed can still arrive after the buffers are gone.
    if (!g_AdcBuffer.start || !g_cb.memory)
        return;
    std::int16_t status = 0;
    std::int32_t index = -1;
    // The index is -1 until a first sample is complete.
    if (!QueryStatus(status, index) || status != boardlib::CbRunning || index < 0 ||
        index >= static_cast<std::int32_t>(CbScanProgress::BoardSamples))
        return;
    g_cb.progress.Completed(static_cast<std::uint32_t>(index));
    // Several chunks may have completed since the last tick, so all that wait are taken.
    while (g_cb.progress.ChunkWaiting())
        CopyChunk(g_cb.progress.TakeChunk());
}

std::uint32_t CbFrameCount()
{
    // A stop does not reset the progress, so the last scan's count stays readable until the next
    // start succeeds.
    return g_cb.progress.FrameCount();
}

void CbPrepare(int board)
{
    // Takes the board as an argument because g_cb.board is set only by CbStart.
    if (CbwLoaded())
        CbCall(cbStopBackground, board);
}
