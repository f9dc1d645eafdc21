// What the stand-in programs that offer a window to other processes share:
// the window ends the program on WM_CLOSE or once its lifetime has passed
// (so a test that dies leaves nothing running), and serving prints
// "ready <pid> <window>" for the test that started the program.
// Everything runs on the program's one thread.
#pragma once
#include "platform/core/MessageCore.h"
#include "platform/ipc/IpcService.h"
#include "platform/ipc/RemoteAccess.h"

#include <cstdint>
#include <cstdio>
#include <string>
#include <unistd.h>

namespace tools {

class ServedWindow : public plat::MessageWindow {
public:
    static constexpr std::uint32_t kLifetimeTimer = 1;

    plat::LResult handleMessage(std::uint32_t id, plat::WParam wParam, plat::LParam lParam) final
    {
        if (id == plat::WM_CLOSE || (id == plat::WM_TIMER && wParam == kLifetimeTimer)) {
            plat::postQuitMessage(0);
            return 0;
        }
        return handleServed(id, wParam, lParam);
    }

protected:
    // Every message but the two that end the program.
    virtual plat::LResult handleServed(std::uint32_t id, plat::WParam wParam, plat::LParam lParam) = 0;
};

// Listens for other processes (which may close the window), creates the window and runs the message loop
// until the window ends it; returns the loop's exit code, or 1 (after
// printing "cannot listen") when no other process could reach us.
inline int ServeWindow(ServedWindow& window, const std::string& title, const std::string& className,
                       std::uint32_t lifetimeMs)
{
    if (!plat::startIpc()) {
        std::printf("cannot listen\n");
        return 1;
    }
    plat::acceptFromOtherProcesses(plat::WM_CLOSE);
    window.create(title, className);
    plat::setTimer(window.handle(), ServedWindow::kLifetimeTimer, lifetimeMs);
    std::printf("ready %d %u\n", static_cast<int>(::getpid()), window.handle());
    std::fflush(stdout);
    const int code = plat::runMessageLoop();
    window.destroy();
    plat::stopIpc();
    return code;
}

} // namespace tools
