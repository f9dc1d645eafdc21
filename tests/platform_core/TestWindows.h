// Windows and threads for the message-core tests.
#pragma once
#include "platform/core/MessageCore.h"

#include <atomic>
#include <functional>
#include <utility>

namespace testing_core {

using Handler = std::function<plat::LResult(std::uint32_t, plat::WParam, plat::LParam)>;

// A window whose handler is a function.
class FunctionWindow : public plat::MessageWindow {
public:
    explicit FunctionWindow(Handler handler = {}) : handler_(std::move(handler)) {}
    ~FunctionWindow() override { destroy(); }
    plat::LResult handleMessage(std::uint32_t id, plat::WParam wParam, plat::LParam lParam) override
    {
        return handler_ ? handler_(id, wParam, lParam) : 0;
    }

private:
    Handler handler_;
};

// A worker thread with one hidden window, running the message loop until
// it is destroyed.
class LoopThread {
public:
    explicit LoopThread(Handler handler)
    {
        thread_.start([this, handler = std::move(handler)] {
            FunctionWindow window(handler);
            window_.store(window.create("worker", "LoopThread"));
            window_.notify_all();
            plat::runMessageLoop();
        });
        window_.wait(0);
    }
    ~LoopThread()
    {
        plat::postThreadMessage(thread_.id(), plat::WM_QUIT);
        thread_.join();
    }
    plat::WindowHandle window() const { return window_.load(); }
    plat::ThreadId thread() const { return thread_.id(); }

private:
    std::atomic<plat::WindowHandle> window_{0};
    plat::Thread thread_;
};

} // namespace testing_core
