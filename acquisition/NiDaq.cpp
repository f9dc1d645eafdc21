/*
 * Drives a two-channel scan whose data passes through two buffers. The board fills the double
 * buffer half by half, and the timer asks whether a half is ready and has the library copy it to
 * the write position in the circular buffer, after which its frames are counted. The state in g_ni
 * is shared by all these functions, and a non-empty double buffer is the sign that buffers are
 * held. A start therefore allocates before it touches the scan, and a stop clears the scan before
 * it frees anything.
 */
#include "acquisition/NiDaq.h"

#include "acquisition/AdcBuffer.h"
#include "acquisition/AdcSettings.h"
#include "acquisition/AdcStatus.h"
#include "acquisition/BoardFailure.h"
#include "acquisition/BoardSettings.h"
#include "acquisition/NiBoardInfo.h"
#include "acquisition/NiFrames.h"
#include "acquisition/NiLibrary.h"
#include "platform/core/MessageCore.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

constexpr std::int32_t StartTimeoutTicks = 180;
constexpr std::int16_t AllChannels = -1, InputRange = 10, Bipolar = 0, NoDrive = 0;
constexpr std::int16_t PointsPerSecond = 0;
constexpr std::int16_t ScanTimebase = -3;
constexpr std::uint32_t MinimumHalves = 3;

struct NiDaqState {
    std::int16_t board = 0;
    // Frames in one half; a frame is one 16-bit sample from each of the two channels.
    std::uint32_t halfFrames = 0;
    std::vector<std::int16_t> doubleBuffer;   // the board's two halves
    // Byte position in the circular buffer where the next half goes; it moves in whole halves.
    std::uint32_t writeOffset = 0;
};

NiDaqState g_ni;

std::uint32_t HalfSamples()
{
    return 2 * g_ni.halfFrames;
}

// Frees the buffers and stops the timer that moves data into them.
void NiFreeBuffer()
{
    // Done before the check below, so the timer is stopped even when no buffers are held.
    plat::killTimer(g_AdcWindow, NiDaqTimerId);
    // With an empty double buffer the circular buffer is left alone, which makes repeated calls
    // harmless.
    if (g_ni.doubleBuffer.empty())
        return;
    g_ni.doubleBuffer = {};
    AdcDropCircularBuffer();
}

// The double buffer and the circular buffer, and timer 2; false (with
// neither) when a buffer cannot be had.
bool NiAllocBuffer()
{
    NiFreeBuffer();
    const NiDaqSizes sizes = NiDaqBufferSizes(g_AdcSettings.device.bufferSeconds, g_AdcSettings.format.samplesPerSec);
    if (sizes.circularBytes == 0 || !AdcAllocCircularBuffer(sizes.circularBytes))
        return false;
    g_ni.halfFrames = sizes.halfFrames;
    // Two halves: at 44100 frames per second a half is 11025 frames or 22050 samples, so 44100
    // samples in all.
    g_ni.doubleBuffer.assign(2 * HalfSamples(), 0);
    g_ni.writeOffset = 0;
    plat::setTimer(g_AdcWindow, NiDaqTimerId, NiDaqTimerMs);
    return true;
}

bool HaveBuffers()
{
    return !g_ni.doubleBuffer.empty() && g_AdcBuffer.start;
}

// One half from the board into the circular buffer; nothing counts when
// the board delivers nothing.
void TransferHalf()
{
    // Handed to the library by address. The write offset below moves by a whole half whatever
    // comes back here, which keeps it on a half boundary.
    std::uint32_t points = HalfSamples();
    std::int16_t stopped = 0;
    auto* destination = reinterpret_cast<std::int16_t*>(g_AdcBuffer.start + g_ni.writeOffset);
    if (NiCall(NiDaq().DAQ_DB_Transfer, g_ni.board, destination, &points, &stopped) != 0)
        return;
    // Two bytes per sample. As the circular buffer is requested as a whole number of halves, the
    // offset meets its end exactly and no half has to be split.
    g_ni.writeOffset += HalfSamples() * 2;
    if (g_ni.writeOffset >= g_AdcBuffer.bytes)
        g_ni.writeOffset = 0;
    NiAddFrames(g_ni.halfFrames);
}

void InitBoard()
{
    std::int16_t deviceCode = 0;
    NiCall(NiDaq().Init_DA_Brds, g_ni.board, &deviceCode);
}

// The steps of the scan's start, each with the name its failure shows.
struct StartStep {
    const char* name;
    std::function<std::int16_t()> call;
};

} // namespace

NiDaqSizes NiDaqBufferSizes(std::uint32_t seconds, std::uint32_t rate)
{
    NiDaqSizes sizes;
    sizes.halfFrames = rate / 4;
    const std::uint64_t halfSamples = 2 * std::uint64_t{sizes.halfFrames};
    // A rate below 4 gives halves of no frames; leaving here avoids a division by zero, and the
    // circular size of 0 makes NiAllocBuffer fail.
    if (halfSamples == 0)
        return sizes;
    // 10 seconds at 44100 give 882000 / 22050 = 40 halves, or 1764000 bytes. A length of 0 seconds
    // still gives 3 halves.
    const std::uint64_t halves = std::max<std::uint64_t>(MinimumHalves, std::uint64_t{seconds} * rate * 2 / halfSamples);
    const std::uint64_t bytes = halves * halfSamples * 2;
    // The product is formed in 64 bits, so a size too large for 32 bits is reported as 0 instead
    // of being cut to a small one.
    sizes.circularBytes = bytes > UINT32_MAX ? 0 : static_cast<std::uint32_t>(bytes);
    return sizes;
}

void NiDaqStart()
{
    if (!NiDaqAvailable())
        return;
    const NiDaqFunctions& daq = NiDaq();
    g_ni.board = static_cast<std::int16_t>(g_AdcSettings.device.deviceNumber);
    if (!NiAllocBuffer()) {
        BoardStartFailed("Can't allocate buffer memory", "Error");
        return;
    }
    NiResetFrames();
    const std::int16_t gain = BoardTakeGainCode();
    // Zero comes from a board that does not answer and also from table entries without usable
    // analog input. The buffers and the timer already exist here and have to be given back.
    if (NiBoardResolution(g_ni.board) == 0) {
        NiFreeBuffer();
        BoardStartFailed("No bits - Can't collect data", "ADC Error");
        return;
    }
    AdcSetStatus(AdcStarting);

    const std::int16_t board = g_ni.board;
    const auto inputMode = static_cast<std::int16_t>(g_AdcSettings.device.inputConfig);
    // The rate covers both channels together: 44100 frames per second are 88200 points.
    const double pointsPerSecond = 2.0 * g_AdcSettings.format.samplesPerSec;
    const std::int16_t channels[2] = {0, 1};
    const std::int16_t gains[2] = {gain, gain};
    std::int16_t timebase = 0;
    std::uint16_t interval = 0;
    InitBoard();
    NiCall(daq.AI_Configure, board, AllChannels, inputMode, InputRange, Bipolar, NoDrive);
    // The order matters: DAQ_Rate fills timebase and interval, which SCAN_Start reads through the
    // same references later. Building the array calls nothing; each step runs in the loop below.
    const StartStep steps[] = {
        {"Timeout_Config", [&] { return NiCall(daq.Timeout_Config, board, StartTimeoutTicks); }},
        {"DAQ_Rate", [&] { return NiCall(daq.DAQ_Rate, pointsPerSecond, PointsPerSecond, &timebase, &interval); }},
        {"DAQ_DB_Config", [&] { return NiCall(daq.DAQ_DB_Config, board, std::int16_t{1}); }},
        {"SCAN_Setup", [&] { return NiCall(daq.SCAN_Setup, board, std::int16_t{2}, channels, gains); }},
        {"SCAN_Start", [&] {
             return NiCall(daq.SCAN_Start, board, g_ni.doubleBuffer.data(), 2 * HalfSamples(), timebase, interval,
                           ScanTimebase, std::uint16_t{0});
         }},
    };
    for (const StartStep& step : steps) {
        if (step.call() != 0) {
            BoardFailureBox(std::string("Error in ") + step.name, "Startup");
            // The scan is cleared before the buffers go, since SCAN_Start was given the address of
            // the double buffer.
            NiCall(daq.DAQ_Clear, board);
            NiFreeBuffer();
            AdcSetStatus(AdcIdle);
            return;
        }
    }
    AdcSetStatus(AdcRunning);
}

// Undoes the start in a fixed order: the timer first, so that no more halves are fetched, then the
// scan, then the double-buffer mode and the timeout, both set back to 0. The buffers are freed
// last, when the board no longer has a scan that writes to them.
void NiDaqStop()
{
    const NiDaqFunctions& daq = NiDaq();
    AdcSetStatus(AdcStopping);
    plat::killTimer(g_AdcWindow, NiDaqTimerId);
    NiCall(daq.DAQ_Clear, g_ni.board);
    NiCall(daq.DAQ_DB_Config, g_ni.board, std::int16_t{0});
    NiCall(daq.Timeout_Config, g_ni.board, std::int32_t{0});
    InitBoard();
    AdcSetStatus(AdcIdle);
    NiFreeBuffer();
}

void NiDaqRelease()
{
    if (NiDaqAvailable()) {
        // Taken from the settings again, because a release may come without a start having set it.
        g_ni.board = static_cast<std::int16_t>(g_AdcSettings.device.deviceNumber);
        InitBoard();
    }
    AdcSetStatus(AdcIdle);
    NiFreeBuffer();
}

void NiDaqTimer()
{
    if (!HaveBuffers())
        return;
    std::int16_t halfReady = 0, stopped = 0;
    // At most one half is moved per tick. A half lasts about 250 ms and the timer runs every 50
    // ms, so there are about five chances to fetch each one.
    if (NiCall(NiDaq().DAQ_DB_HalfReady, g_ni.board, &halfReady, &stopped) == 0 && halfReady)
        TransferHalf();
}

void NiDaqRead()
{
    if (HaveBuffers())
        TransferHalf();
}

void NiDaqPrepare(int board)
{
    if (!NiDaqAvailable())
        return;
    g_ni.board = static_cast<std::int16_t>(board);
    InitBoard();
}
