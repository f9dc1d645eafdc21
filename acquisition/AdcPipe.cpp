#include "acquisition/AdcPipe.h"

#include "acquisition/AdcBuffer.h"
#include "acquisition/AdcPipeProgram.h"
#include "acquisition/AdcSettings.h"
#include "acquisition/AdcStatus.h"
#include "acquisition/PipeSettings.h"
#include "acquisition/ShowMessageBox.h"
#include "model/CommandIds.h"
#include "model/SettingsBlocks.h"
#include "model/SettingsLock.h"
#include "platform/core/MessageCore.h"
#include "platform/core/Seams.h"
#include "platform/ipc/NamedPipe.h"

#include <algorithm>
#include <cstring>
#include <optional>

namespace {

struct PipeDriverState {
    plat::NamedPipeReader pipe;
    std::optional<plat::RemoteWindow> program;   // the pipe program's window, as found at the start of type 6
    plat::WindowHandle drivingWindow = 0;        // the window the driving pipe program named itself
    PipeSettings settings;                       // the acquisition's own copy of PipeDat.dat
    std::uint32_t chunkBytes = 0;
    std::uint32_t writeOffset = 0;               // byte offset of the next whole frame
    std::uint32_t partialBytes = 0;              // bytes of an unfinished frame lying at writeOffset
    std::uint32_t framesRead = 0;
    std::uint32_t framesConsumed = 0;            // as the detector's latest query said
    bool endTold = false;                        // the early end of this run's stream was told
};

PipeDriverState g_pipe;

// A tenth of a second of frames, in bytes; 0 below 10 Hz.
std::uint32_t ChunkBytes(std::uint32_t rate)
{
    return rate / 10 * 4;
}

void StartTimer()
{
    plat::setTimer(g_AdcWindow, PipeTimerId, PipeTimerMs);
}

void EndRun()
{
    AdcSetStatus(AdcIdle);
    plat::killTimer(g_AdcWindow, PipeTimerId);
    g_pipe.pipe.close();
    PipeFreeBuffer();
}

// Opens the pipe for a run; on failure the run ends before it began, and
// the user learns which pipe could not be opened.
bool OpenPipe()
{
    g_pipe.pipe.close();
    if (g_pipe.pipe.open(PipeName))
        return true;
    EndRun();
    ShowMessageBox(g_AdcWindow, std::string("Can't open pipe ") + PipeName, "Error", plat::MB_ICONHAND);
    return false;
}

void BeginCounting()
{
    g_pipe.framesRead = 0;
    g_pipe.framesConsumed = 0;
    g_pipe.partialBytes = 0;
    g_pipe.endTold = false;
}

// The pipe program closed the pipe (it ended, or was ended) while the run
// still expected data: told once, naming the program. A driven run then
// ends as at the end of its data, so the detector analyses what came and
// keeps its clicks.
void TellStreamEnded()
{
    if (g_pipe.endTold || g_AdcStatus != AdcRunning)
        return;
    g_pipe.endTold = true;
    std::string program = g_pipe.pipe.servingProgram();
    if (program.empty())
        program.assign(g_pipe.settings.programName, strnlen(g_pipe.settings.programName, sizeof g_pipe.settings.programName));
    AdcShowFailure(g_AdcWindow,
                   "The pipe program " + program +
                       " closed the pipe before the end of its data: the run ends with the data that came, "
                       "and the clicks found are kept",
                   "Pipe Input Error", plat::MB_ICONHAND);
    if (g_AdcDevice == AdcPipeDriven)
        AdcSetStatus(AdcEndOfData);
}

} // namespace

void AdcPipeStart()
{
    ReadPipeSettings(g_pipe.settings);
    FindOrStartAdcPipe(g_pipe.settings);
    g_pipe.program = FindAdcPipeWindow();
    if (!g_pipe.program)
        return;
    AdcStoreRate(g_pipe.settings.BytesPerSecond());
    AdcStoreBits(static_cast<std::int16_t>(g_pipe.settings.bits));
    if (g_pipe.settings.CountEnabledChannels() != 2) {
        ShowMessageBox(g_AdcWindow, "Wrong Number of Channels for Velmora Click", "Error - Can't Start",
                       plat::MB_ICONHAND);
        return;
    }
    if (!PipeAllocBuffer()) {
        AdcSetStatus(AdcIdle);
        return;
    }
    plat::sendRemote(*g_pipe.program, PipeMsgPipeCommand, PipeCommandStart, PipeCommandParam);
    if (!OpenPipe()) {
        // The pipe program was told to deliver: tell it to stop again.
        plat::sendRemote(*g_pipe.program, PipeMsgPipeCommand, PipeCommandStop, PipeCommandParam);
        return;
    }
    StartTimer();
    BeginCounting();
    AdcSetStatus(AdcRunning);
}

void AdcPipeStop()
{
    // The program drops the pipe when told to stop: that is no early end.
    g_pipe.endTold = true;
    if (g_pipe.program)
        plat::sendRemote(*g_pipe.program, PipeMsgPipeCommand, PipeCommandStop, PipeCommandParam);
    EndRun();
}

void PipeDrivenStart() {}

void PipeDrivenStop() {}

void PipeStartRun(plat::WParam timerFlag)
{
    AdcTakeSettings();
    g_AdcDevice = g_AdcSettings.device.deviceType;
    AdcStoreBits(16);
    if (!PipeAllocBuffer()) {
        EndRun();
        return;
    }
    if (!OpenPipe())
        return;
    if (timerFlag != 0)
        StartTimer();
    else
        plat::killTimer(g_AdcWindow, PipeTimerId);
    BeginCounting();
    AdcSetStatus(AdcRunning);
}

void PipeStopSection()
{
    g_pipe.endTold = true;   // the program ends the run: its pipe may close now
    plat::sendMessage(g_AdcOwner, plat::WM_COMMAND, CmStopId, 0);
    EndRun();
}

plat::LResult PipeAvailBytes(plat::WParam endFlag)
{
    // The end of the data only means something while a run goes on.
    if (endFlag != 0 && g_AdcStatus != AdcIdle)
        AdcSetStatus(AdcEndOfData);
    const std::optional<std::uint32_t> waiting = g_pipe.pipe.bytesWaiting();
    return waiting ? static_cast<plat::LResult>(*waiting) : -1;
}

plat::LResult PipeSampleSettings(plat::WParam rate, plat::LParam channels)
{
    if (channels != 2 || rate > UINT32_MAX || ChunkBytes(static_cast<std::uint32_t>(rate)) == 0)
        return 0;
    AdcStoreRate(static_cast<std::uint32_t>(rate));
    return 1;
}

plat::LResult PipeGetIpDevice(plat::WParam window, plat::LParam rate)
{
    g_pipe.drivingWindow = static_cast<plat::WindowHandle>(window);
    // A rate too low for a whole frame per chunk is not taken.
    if (rate > 0 && rate <= INT64_C(0xFFFFFFFF) && ChunkBytes(static_cast<std::uint32_t>(rate)) != 0)
        AdcStoreRate(static_cast<std::uint32_t>(rate));
    return static_cast<plat::LResult>(LockedCopy(g_InputDeviceParams).deviceType);
}

void PipeRead(std::int64_t limit)
{
    if (!g_pipe.pipe.isOpen() || !g_AdcBuffer.start || g_pipe.chunkBytes == 0)
        return;
    const std::optional<std::uint32_t> waiting = g_pipe.pipe.bytesWaiting();
    if (!waiting) {
        TellStreamEnded();
        return;
    }
    // Everything waiting is read (a reserve left in the pipe could be more
    // than the pipe holds at high rates, and would never be read at all).
    std::uint64_t remaining = *waiting;
    if (limit > 0)
        remaining = std::min<std::uint64_t>(remaining, static_cast<std::uint64_t>(limit) * 4);
    const bool endOfData = g_AdcStatus == AdcEndOfData;
    for (int reads = 0; remaining > 0; ++reads) {
        if (endOfData && reads == PipeEndReads)
            break;
        // The unfinished frame's bytes are already in place; the read goes
        // on behind them and stops at the end of the buffer.
        const std::uint32_t at = g_pipe.writeOffset + g_pipe.partialBytes;
        const std::uint64_t want = std::min<std::uint64_t>({remaining, g_pipe.chunkBytes, g_AdcBuffer.bytes - at});
        const std::size_t got = g_pipe.pipe.read(g_AdcBuffer.start + at, static_cast<std::size_t>(want));
        if (got == 0)
            break;
        remaining -= got;
        const std::uint32_t filled = g_pipe.partialBytes + static_cast<std::uint32_t>(got);
        g_pipe.framesRead += filled / 4;
        g_pipe.writeOffset += filled / 4 * 4;
        g_pipe.partialBytes = filled % 4;
        if (g_pipe.writeOffset >= g_AdcBuffer.bytes)
            g_pipe.writeOffset = 0;
    }
}

void PipeReadOnTimer()
{
    // At most what keeps half the buffer ahead of the detector, as its own
    // queries ask: the frames it has not taken yet are never overwritten,
    // and a pipe program faster than the detector waits for it.
    const std::uint32_t half = g_AdcBuffer.bytes / 8;
    const std::uint32_t ahead = g_pipe.framesRead - g_pipe.framesConsumed;
    if (ahead < half)
        PipeRead(half - ahead);
}

void PipeNoteConsumed(std::uint32_t framesConsumed)
{
    g_pipe.framesConsumed = framesConsumed;
}

void PipeReadRest(const AdcQueryBlock& block)
{
    if (g_AdcStatus != AdcEndOfData || !g_AdcBuffer.start)
        return;
    const std::uint32_t unconsumed = g_pipe.framesRead - block.framesConsumed;
    const std::uint32_t frames = g_AdcBuffer.bytes / 4;
    if (unconsumed < frames)
        PipeRead(frames - unconsumed);
}

bool PipeIsOpen()
{
    return g_pipe.pipe.isOpen();
}

std::uint32_t PipeFrameCount()
{
    return g_pipe.framesRead;
}

bool PipeAllocBuffer()
{
    PipeFreeBuffer();
    g_pipe.chunkBytes = ChunkBytes(g_AdcSettings.format.samplesPerSec);
    const std::uint64_t bytes = std::uint64_t{g_pipe.chunkBytes} * g_AdcSettings.device.bufferSeconds * 10;
    if (bytes == 0 || bytes > UINT32_MAX || !AdcAllocCircularBuffer(static_cast<std::uint32_t>(bytes))) {
        g_pipe.chunkBytes = 0;
        return false;
    }
    g_pipe.writeOffset = 0;
    g_pipe.partialBytes = 0;
    return true;
}

void PipeFreeBuffer()
{
    AdcDropCircularBuffer();
}
