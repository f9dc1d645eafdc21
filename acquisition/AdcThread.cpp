#include "acquisition/AdcThread.h"

#include "acquisition/AdcDispatch.h"
#include "acquisition/AdcMessages.h"
#include "acquisition/AdcSettings.h"
#include "acquisition/AdcStatus.h"
#include "acquisition/AdcWindow.h"
#include "acquisition/CbBoard.h"
#include "acquisition/NiDaq.h"
#include "platform/ipc/IpcService.h"

std::unique_ptr<plat::Thread> g_AdcThreadHandle;
std::atomic<plat::ThreadId> g_AdcThreadId{0};

namespace {

// Thread messages: start, stop and quit; any other is ignored.
bool AdcThreadCommand(const plat::Message& message)
{
    if (message.window != 0)
        return false;
    switch (message.id) {
    case AdcMsgStart:
        AdcStart();
        break;
    case AdcMsgStop:
        AdcStop();
        break;
    case AdcMsgQuit:
        plat::postQuitMessage(0);
        break;
    default:
        break;
    }
    return true;
}

// A board left running by an earlier run is brought to rest before the
// thread announces itself.
void PrepareConfiguredBoard()
{
    AdcTakeSettings();
    const std::uint32_t device = g_AdcSettings.device.deviceType;
    const auto board = static_cast<int>(g_AdcSettings.device.deviceNumber);
    if (device == AdcCbBoard)
        CbPrepare(board);
    else if (device == AdcNiDaq || device == AdcNiDaqmx)
        NiDaqPrepare(board);
}

} // namespace

int AdcThreadProc(plat::WindowHandle owner)
{
    g_AdcOwner = owner;
    // Other programs find the hidden window by its class.
    plat::startIpc();
    AdcWindow window;
    g_AdcWindow = window.create({}, AdcWindowClass);
    PrepareConfiguredBoard();
    plat::postMessage(owner, AdcMsgWindow, 0, static_cast<plat::LParam>(g_AdcWindow.load()));
    plat::runMessageLoop(AdcThreadCommand);

    // A device still running is closed and its buffers freed before the thread
    // goes; a thread started later begins with no device, so its queries
    // report no count of this thread's last run.
    if (g_AdcDevice != AdcNoDevice)
        AdcShutdown();
    g_AdcDevice = AdcNoDevice;
    window.destroy();
    g_AdcWindow = 0;
    g_AdcThreadId = 0;
    return 0;
}

void AdcCreateThread(plat::WindowHandle owner)
{
    g_AdcThreadHandle = std::make_unique<plat::Thread>();
    g_AdcThreadHandle->start([owner] { AdcThreadProc(owner); }, plat::Thread::Priority::Highest);
    g_AdcThreadId = g_AdcThreadHandle->id();
}

void AdcEndThread()
{
    if (!g_AdcThreadHandle)
        return;
    plat::postThreadMessage(g_AdcThreadHandle->id(), AdcMsgQuit);
    g_AdcThreadHandle->join();
    g_AdcThreadHandle.reset();
}
