// marovane_peer: stands in for the monitoring program. It offers a window
// titled "Marovane" to other processes, prints "ready <pid> <window>", then
// prints "status <wParam> <lParam>" for every registered
// "DetectorStatusMessage" it receives, until WM_CLOSE or a minute has passed.
#include "platform/ipc/RegisteredMessage.h"
#include "platform/ipc/RemoteAccess.h"
#include "tools/common/ServedWindow.h"

#include <cstdio>

namespace {

constexpr std::uint32_t kLifetimeMs = 60000;

class MarovaneWindow : public tools::ServedWindow {
protected:
    plat::LResult handleServed(std::uint32_t id, plat::WParam wParam, plat::LParam lParam) override
    {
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
    MarovaneWindow window;
    plat::acceptFromOtherProcesses(plat::registerWindowMessage("DetectorStatusMessage"));
    return tools::ServeWindow(window, "Marovane", "MarovaneClass", kLifetimeMs);
}
