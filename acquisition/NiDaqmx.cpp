/*
 * Runs a continuous two-channel task and moves its data in blocks of a tenth of a second into the
 * circular buffer. The start allocates the buffer, creates the task, works through a list of setup
 * calls and sets the timer last. Each tick then reads one block once the library holds that much.
 * The task handle in g_mx decides what may happen: while it is set a new start does nothing, and
 * while it is null the stop and the timer do nothing. Library failures during start, reading and
 * stop are shown through ShowNiMxError.
 */
#include "acquisition/NiDaqmx.h"

#include "acquisition/AdcBuffer.h"
#include "acquisition/AdcSettings.h"
#include "acquisition/AdcStatus.h"
#include "acquisition/BoardFailure.h"
#include "acquisition/BoardSettings.h"
#include "acquisition/NiBoardInfo.h"
#include "acquisition/NiFrames.h"
#include "acquisition/NiLibrary.h"
#include "acquisition/ShowMessageBox.h"
#include "platform/core/MessageCore.h"

#include <algorithm>
#include <array>
#include <functional>
#include <optional>
#include <vector>

namespace {

using boardlib::DaqmxTask;

constexpr std::uint32_t BytesPerFrame = 4;
constexpr double RangeVolts = 5.0;

struct NiDaqmxState {
    DaqmxTask task = nullptr;   // null while there is no task
    // Frames moved per timer tick; 0 for rates below 10, which keeps the timer from reading.
    std::uint32_t blockFrames = 0;
    std::uint32_t writeOffset = 0;
};

NiDaqmxState g_mx;

// The terminal configuration of an NI input type; nothing for an unknown type.
std::optional<std::int32_t> TerminalConfiguration(std::uint16_t inputType)
{
    constexpr std::array<std::int32_t, 3> configurations = {
        boardlib::MxDifferential, boardlib::MxReferencedSingleEnded, boardlib::MxNonReferencedSingleEnded};
    // The input type is the index into the list: 0 is differential, 1 referenced and 2
    // non-referenced single-ended; 3 and above give nothing.
    if (inputType >= configurations.size())
        return std::nullopt;
    return configurations[inputType];
}

// A tenth of a second per block, as many blocks as the buffer length holds;
// false when that is no buffer at all.
bool NiDaqmxAllocBuffer()
{
    AdcDropCircularBuffer();
    NiResetFrames();
    g_mx.writeOffset = 0;
    g_mx.blockFrames = g_AdcSettings.format.samplesPerSec / 10;
    // Counted in whole blocks: 10 seconds at 44100 give 10 * 10 * 4410 * 4 = 1764000 bytes. The
    // 64-bit product is compared with the limit before it is narrowed, so an oversized buffer
    // fails instead of shrinking.
    const std::uint64_t bytes =
        std::uint64_t{g_AdcSettings.device.bufferSeconds} * 10 * g_mx.blockFrames * BytesPerFrame;
    return bytes <= UINT32_MAX && AdcAllocCircularBuffer(static_cast<std::uint32_t>(bytes));
}

// Clears the task and drops the buffer of a start that went no further.
void AbandonStart()
{
    // There is no task yet when its creation failed. The timer needs no stopping here, since it is
    // set only after the last setup step.
    if (g_mx.task)
        NiCall(NiDaqmx().DAQmxClearTask, g_mx.task);
    g_mx.task = nullptr;
    AdcDropCircularBuffer();
    AdcSetStatus(AdcIdle);
}

// The calls that set the task up, each under the name its failure shows.
struct TaskStep {
    const char* name;
    std::function<std::int32_t()> call;
};

// Reads up to `frames` at the write position, never past the end of the
// buffer; the frames read.
std::uint32_t ReadFrames(std::uint32_t frames)
{
    std::int32_t read = 0, bytesPerSample = 0;
    // The timeout of 0.0 makes the call take what is already there instead of waiting. The caller
    // has to keep frames within the room left before the end of the buffer, because the library
    // writes straight into it.
    const std::int32_t error = NiCall(NiDaqmx().DAQmxReadRaw, g_mx.task, static_cast<std::int32_t>(frames), 0.0,
                                      static_cast<void*>(g_AdcBuffer.start + g_mx.writeOffset), frames * BytesPerFrame,
                                      &read, &bytesPerSample, nullptr);
    if (error != 0)
        ShowNiMxError(error, "DAQmxReadRaw");
    // Keeps the count between 0 and the frames asked for, so that the write offset cannot run
    // backwards or past the end, whatever the library reports. Frames delivered along with an
    // error are still counted.
    const auto got = static_cast<std::uint32_t>(std::clamp<std::int32_t>(read, 0, static_cast<std::int32_t>(frames)));
    g_mx.writeOffset += got * BytesPerFrame;
    if (g_mx.writeOffset >= g_AdcBuffer.bytes)
        g_mx.writeOffset = 0;
    NiAddFrames(got);
    return got;
}

} // namespace

void ShowNiMxError(std::int32_t error, const std::string& caption)
{
    std::vector<char> text(boardlib::MxTextSize, '\0');
    std::string message;
    // A function absent from the library gets a text of its own, in which the caption serves as
    // the function name, as in "No function DAQmxStartTask".
    if (error == NiMissingFunction)
        message = "No function " + caption;
    else if (NiCall(NiDaqmx().DAQmxGetErrorString, error, text.data(), boardlib::MxTextSize) == 0) {
        text.back() = '\0';
        message = text.data();
    } else {
        // The last resort when the library cannot put the error into words: the bare number.
        message = "NI mx error " + std::to_string(error);
    }
    BoardFailureBox(message, caption.empty() ? "NI MX Error" : caption);
}

void NiDaqmxStart()
{
    if (g_mx.task || !NiDaqmxAvailable())
        return;
    const NiDaqmxFunctions& mx = NiDaqmx();
    if (!NiDaqmxAllocBuffer()) {
        BoardStartFailed("Can't allocate buffer memory", "Error");
        return;
    }
    if (const std::int32_t error = NiCall(mx.DAQmxCreateTask, "VelmoraDAQ", &g_mx.task)) {
        // Makes sure AbandonStart does not clear a handle from a creation that failed.
        g_mx.task = nullptr;
        ShowNiMxError(error, "DAQmxCreateTask");
        AbandonStart();
        return;
    }
    const int board = static_cast<int>(g_AdcSettings.device.deviceNumber);
    // "ai0:1" names channels 0 and 1 together, so each call below sets up both.
    const std::string channel = "Dev" + std::to_string(board) + "/ai0:1";
    // A gain of 2 gives -2.5 V to +2.5 V; the same limits are used to create the channels and to
    // set their range.
    const double volts = RangeVolts / NiGainValue(BoardTakeGainCode());
    const std::optional<std::int32_t> terminal = TerminalConfiguration(g_AdcSettings.device.inputConfig);
    if (!terminal) {
        BoardFailureBox("Unknown NI Input Type", "Big Problem !", g_AdcWindow);
        AbandonStart();
        return;
    }
    const double rate = g_AdcSettings.format.samplesPerSec;
    const DaqmxTask task = g_mx.task;
    // The channels must exist before their range and timing can be set, and the task starts only
    // when all of that is done. The calls run one by one in the loop below, not while the list is
    // built.
    const TaskStep steps[] = {
        {"DAQmxCreateAIVoltageChan", [&] {
             const std::int32_t error = NiCall(mx.DAQmxCreateAIVoltageChan, task, channel.c_str(), "", *terminal,
                                               -volts, volts, boardlib::MxVolts, nullptr);
             // The resolution is stored only once the channels were really created.
             if (error == 0)
                 AdcStoreBits(static_cast<std::int16_t>(NiMxResolution(board)));
             return error;
         }},
        {"DAQmxSetAIRngLow", [&] { return NiCall(mx.DAQmxSetAIRngLow, task, channel.c_str(), -volts); }},
        {"DAQmxSetAIRngHigh", [&] { return NiCall(mx.DAQmxSetAIRngHigh, task, channel.c_str(), volts); }},
        {"DAQmxCfgSampClkTiming", [&] {
             // With continuous sampling the last argument is the size of the library's own buffer
             // per channel, here one second.
             return NiCall(mx.DAQmxCfgSampClkTiming, task, "", rate, boardlib::MxRising, boardlib::MxContinuous,
                           std::uint64_t{g_AdcSettings.format.samplesPerSec});
         }},
        {"DAQmxStartTask", [&] { return NiCall(mx.DAQmxStartTask, task); }},
    };
    for (const TaskStep& step : steps) {
        if (const std::int32_t error = step.call()) {
            ShowNiMxError(error, step.name);
            AbandonStart();
            return;
        }
    }
    // Set only after every step has succeeded, so no tick can meet a task that is half set up.
    plat::setTimer(g_AdcWindow, NiDaqmxTimerId, NiDaqmxTimerMs);
    AdcSetStatus(AdcRunning);
}

void NiDaqmxStop()
{
    if (!g_mx.task)
        return;
    const NiDaqmxFunctions& mx = NiDaqmx();
    // In this status NiDaqmxTimer shows no box about a wrong number of samples.
    AdcSetStatus(AdcStopping);
    plat::killTimer(g_AdcWindow, NiDaqmxTimerId);
    if (const std::int32_t error = NiCall(mx.DAQmxStopTask, g_mx.task)) {
        ShowNiMxError(error, "DAQmxStopTask");
        // The handle is kept when a step fails, so NiDaqmxRelease can still clear the task.
        return;
    }
    if (const std::int32_t error = NiCall(mx.DAQmxClearTask, g_mx.task)) {
        ShowNiMxError(error, "DAQmxClearTask");
        return;
    }
    // The circular buffer stays as it is, with its data; the next start drops it in
    // NiDaqmxAllocBuffer.
    g_mx.task = nullptr;
    AdcSetStatus(AdcIdle);
}

// Unlike the stop, this shows no errors and forgets the task whatever the library answers. The
// timer is stopped even without a task, and neither the status nor the circular buffer is changed.
void NiDaqmxRelease()
{
    plat::killTimer(g_AdcWindow, NiDaqmxTimerId);
    if (!g_mx.task)
        return;
    NiCall(NiDaqmx().DAQmxStopTask, g_mx.task);
    NiCall(NiDaqmx().DAQmxClearTask, g_mx.task);
    g_mx.task = nullptr;
}

void NiDaqmxTimer()
{
    if (!g_mx.task || !g_AdcBuffer.start || g_mx.blockFrames == 0)
        return;
    std::uint32_t waiting = 0;
    // The library counts per channel, so waiting is in frames. Anything less than a full block is
    // left for a later tick.
    if (NiCall(NiDaqmx().DAQmxGetReadAvailSampPerChan, g_mx.task, &waiting) != 0 || waiting < g_mx.blockFrames)
        return;
    // One block, in two reads when it wraps; a short read ends it.
    std::uint32_t read = 0;
    while (read < g_mx.blockFrames) {
        // With 1000 frames of room and a block of 4410, the first pass reads 1000 and ReadFrames
        // sets the offset back to 0; the second reads the other 3410.
        const std::uint32_t room = (g_AdcBuffer.bytes - g_mx.writeOffset) / BytesPerFrame;
        const std::uint32_t wanted = std::min(g_mx.blockFrames - read, room);
        const std::uint32_t got = ReadFrames(wanted);
        read += got;
        // Without this a read that delivers nothing would keep the loop running for ever.
        if (got < wanted)
            break;
    }
    if (read != g_mx.blockFrames && g_AdcStatus != AdcStopping)
        ShowMessageBox(g_AdcWindow, "Wrong number of samples read", "NatInstTimermx", 0);
}
