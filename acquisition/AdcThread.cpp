#include "acquisition/AdcThread.h"

#include "acquisition/AdcMessages.h"

std::unique_ptr<plat::Thread> g_AdcThreadHandle;
std::atomic<plat::ThreadId> g_AdcThreadId{0};
std::atomic<std::uint32_t> g_AdcStatus{0};

namespace {

// The hidden window of the acquisition thread.
class AdcWindow : public plat::MessageWindow {
public:
    // AdcMsgQuery answers the status; buffer requests and releases find no
    // buffer and nothing to release.
    plat::LResult handleMessage(std::uint32_t id, plat::WParam, plat::LParam) override
    {
        return id == AdcMsgQuery ? static_cast<plat::LResult>(g_AdcStatus.load()) : 0;
    }
};

// Thread messages: only AdcMsgQuit has an effect without an input device.
bool AdcThreadCommand(const plat::Message& message)
{
    if (message.window != 0)
        return false;
    if (message.id == AdcMsgQuit)
        plat::postQuitMessage(0);
    return true;
}

} // namespace

int AdcThreadProc(plat::WindowHandle owner)
{
    AdcWindow window;
    plat::WindowHandle handle = window.create({}, AdcWindowClass);
    plat::postMessage(owner, AdcMsgWindow, 0, static_cast<plat::LParam>(handle));
    plat::runMessageLoop(AdcThreadCommand);
    g_AdcThreadId = 0;
    return 0;
}
