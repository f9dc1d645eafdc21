/*
 * Picks the pipe's messages out of those given to it and passes them to the pipe functions, with
 * the sender's answer in result. The return value says whether the message is dealt with. A query
 * is the exception: it moves frames out of the pipe first and still returns false, so the caller
 * can answer it with an up-to-date count.
 */
#include "acquisition/AdcPipeWindow.h"

#include "acquisition/AdcMessages.h"
#include "acquisition/AdcPipe.h"
#include "acquisition/AdcQueryBlock.h"
#include "acquisition/AdcStatus.h"
#include "acquisition/PipeMessages.h"
#include "platform/core/MessageCore.h"

namespace {

// The registered numbers are 0 until registered; 0 is no message of theirs.
bool Is(std::uint32_t id, const std::atomic<std::uint32_t>& registered)
{
    // Without the zero test, message 0 would match every number not yet registered.
    return registered != 0 && id == registered;
}

} // namespace

bool PipeWindowMessage(std::uint32_t id, plat::WParam wParam, plat::LParam lParam, plat::LResult& result)
{
    result = 0;
    if (id == AdcMsgQuery) {
        // Noted before any read, because timer reads measure their room from it: with an
        // 80000-byte buffer (half is 10000 frames), 12000 read and 5000 consumed, the next one
        // takes at most 3000.
        if (const auto* block = reinterpret_cast<const AdcQueryBlock*>(lParam))
            PipeNoteConsumed(block->framesConsumed);
        if (wParam != 0 && PipeIsOpen())
            PipeRead(static_cast<std::int64_t>(wParam & 0x7FFFFFFF));
        else if (const auto* block = reinterpret_cast<const AdcQueryBlock*>(lParam); block && PipeIsOpen())
            PipeReadRest(*block);
        return false;
    }
    if (id == plat::WM_TIMER) {
        if (wParam != PipeTimerId)
            return false;
        PipeReadOnTimer();
        return true;
    }
    if (Is(id, PipeMsgGetIpDevice))
        result = PipeGetIpDevice(wParam, lParam);
    else if (Is(id, PipeMsgStartSection))
        // A remote start of detection with the section's start time; the
        // main window answers at once and only then waits for the run.
        result = plat::sendMessage(g_AdcOwner, MainMsgPipeSection, wParam, lParam);
    else if (Is(id, PipeMsgStartRun))
        PipeStartRun(wParam);
    else if (Is(id, PipeMsgStopSection))
        PipeStopSection();
    else if (Is(id, PipeMsgGetADCStatus))
        result = g_AdcStatus;
    else if (Is(id, PipeMsgAvailBytes))
        result = PipeAvailBytes(wParam);
    else if (Is(id, PipeMsgSampleSettings))
        result = PipeSampleSettings(wParam, lParam);
    else
        return false;
    return true;
}
