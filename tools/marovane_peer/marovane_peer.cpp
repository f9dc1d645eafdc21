// marovane_peer: stands in for the monitoring program. It offers a window
// titled "Marovane" to other processes, prints "ready <pid> <window>", then
// prints "status <wParam> <lParam>" for every registered
// "DetectorStatusMessage" it receives, until WM_CLOSE or a minute has passed.
#include "platform/core/MessageCore.h"
#include "platform/ipc/IpcService.h"
#include "platform/ipc/RegisteredMessage.h"

#include <cstdio>
#include <unistd.h>

namespace {

constexpr std::uint32_t kLifetimeTimer = 1;
constexpr std::uint32_t kLifetimeMs = 60000;

class MarovaneWindow : public plat::MessageWindow {
public:
    plat::LResult handleMessage(std::uint32_t id, plat::WParam wParam, plat::LParam lParam) override
    {
        if (id == plat::WM_CLOSE || (id == plat::WM_TIMER && wParam == kLifetimeTimer)) {
            plat::postQuitMessage(0);
            return 0;
        }
        if (id == statusMessage_) {
            std::printf("status %llu %lld\n", static_cast<unsigned long long>(wParam), static_cast<long long>(lParam));
            std::fflush(stdout);
        }
        return 0;
    }

private:
    std::uint32_t statusMessage_ = plat::registerWindowMessage("DetectorStatusMessage");
};

} // namespace

int main()
{
    if (!plat::startIpc()) {
        std::printf("cannot listen\n");
        return 1;
    }
    MarovaneWindow window;
    window.create("Marovane", "MarovaneClass");
    plat::setTimer(window.handle(), kLifetimeTimer, kLifetimeMs);
    std::printf("ready %d %u\n", static_cast<int>(::getpid()), window.handle());
    std::fflush(stdout);
    const int code = plat::runMessageLoop();
    window.destroy();
    plat::stopIpc();
    return code;
}
