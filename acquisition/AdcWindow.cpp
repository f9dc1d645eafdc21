#include "acquisition/AdcWindow.h"

#include "acquisition/AdcBuffer.h"
#include "acquisition/AdcDispatch.h"
#include "acquisition/AdcMessages.h"
#include "acquisition/AdcPipeWindow.h"
#include "acquisition/AdcStatus.h"
#include "acquisition/CbBoard.h"
#include "acquisition/NiDaq.h"
#include "acquisition/NiDaqmx.h"
#include "acquisition/PublishedMode.h"
#include "acquisition/SoundCard.h"
#include "acquisition/WavDirect.h"
#include "acquisition/WavPlay.h"
#include "platform/audio/WaveMessages.h"
#include "platform/ipc/RegisteredMessage.h"
#include "platform/ipc/RemoteAccess.h"
#include "platform/system/MessageBeep.h"

namespace {

// The board drivers' timers on this window (the pipe's is handled with the
// pipe's messages).
struct DriverTimer {
    std::uint32_t id;
    void (*tick)();
};

constexpr DriverTimer DriverTimers[] = {
    {NiDaqTimerId, NiDaqTimer},
    {CbTimerId, CbTimer},
    {NiDaqmxTimerId, NiDaqmxTimer},
};

} // namespace

AdcWindow::AdcWindow()
    : detectorStatusMessage_(plat::registerWindowMessage("DetectorStatusMessage")),
      detectorCommandMessage_(plat::registerWindowMessage("DetectorCommandMessage"))
{
    plat::acceptFromOtherProcesses(detectorStatusMessage_);
    plat::acceptFromOtherProcesses(detectorCommandMessage_);
}

plat::LResult AdcWindow::handleMessage(std::uint32_t id, plat::WParam wParam, plat::LParam lParam)
{
    // Other programs: the status comes from the mode the GUI last
    // published, so a poll never waits for the GUI thread; commands go on
    // to the main window.
    if (id == detectorStatusMessage_)
        return PublishedApplicationMode();
    if (id == detectorCommandMessage_) {
        plat::postMessage(g_AdcOwner, MainMsgDetectorCommand, wParam, lParam);
        return 1;
    }
    // The pipe program's messages, the pipe's timer and the frames a query pulls from the pipe first.
    if (plat::LResult result = 0; PipeWindowMessage(id, wParam, lParam, result))
        return result;
    switch (id) {
    case AdcMsgQuery:
        return AdcGetCount(reinterpret_cast<AdcQueryBlock*>(lParam));
    case AdcMsgGetBuffer:
        return AdcGetBuffer(reinterpret_cast<AdcBufferInfo*>(lParam)) ? 1 : 0;
    case AdcMsgRelease:
        return AdcShutdown();
    case AdcMsgReadAhead:
        // Only while the direct WAV input still runs; a stop freed its reader's file.
        if (g_AdcDevice == AdcWavDirect && g_AdcStatus == AdcRunning)
            WavDirectReadAhead();
        return 0;
    case plat::MM_WIM_DATA:
        SoundCardBufferDone(wParam, lParam);
        return 0;
    case plat::MM_WOM_DONE:
        WavPlayBufferDone(wParam, lParam);
        return 0;
    case plat::WM_TIMER:
        for (const DriverTimer& timer : DriverTimers)
            if (timer.id == wParam) {
                timer.tick();
                return 0;
            }
        plat::messageBeep();
        return 0;
    case AdcMsgNiDaqRead:
        NiDaqRead();
        return 0;
    default:
        return 0;
    }
}
