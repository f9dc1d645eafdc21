// Message-core costs: a cross-thread send round trip (detection sends one
// query per block, hundreds of blocks a second) and the latency from a post
// to its handler on a worker loop. Times are per message, in microseconds.
#include "platform/core/MessageCore.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>

namespace {

using Steady = std::chrono::steady_clock;
constexpr std::uint32_t kQuery = plat::WM_USER + 1;

std::int64_t nowNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(Steady::now().time_since_epoch()).count();
}

// A hidden window on a worker thread that answers queries and stamps the
// time each posted message reached it.
class Worker {
public:
    Worker()
    {
        thread_.start([this] {
            Window window(*this);
            window_.store(window.create("bench"));
            window_.notify_all();
            plat::runMessageLoop();
        });
        window_.wait(0);
    }
    ~Worker()
    {
        plat::postThreadMessage(thread_.id(), plat::WM_QUIT);
        thread_.join();
    }
    plat::WindowHandle window() const { return window_.load(); }
    std::atomic<std::int64_t> handledNs{0};

private:
    class Window : public plat::MessageWindow {
    public:
        explicit Window(Worker& owner) : owner_(owner) {}
        ~Window() override { destroy(); }
        plat::LResult handleMessage(std::uint32_t id, plat::WParam wParam, plat::LParam) override
        {
            if (id != kQuery)
                return 0;
            owner_.handledNs.store(nowNs(), std::memory_order_release);
            return static_cast<plat::LResult>(wParam + 1);
        }

    private:
        Worker& owner_;
    };

    std::atomic<plat::WindowHandle> window_{0};
    plat::Thread thread_;
};

void SendRoundTrip(benchmark::State& state)
{
    Worker worker;
    plat::WParam i = 0;
    for (auto _ : state) {
        const plat::LResult answer = plat::sendMessage(worker.window(), kQuery, i++);
        benchmark::DoNotOptimize(answer);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(SendRoundTrip)->Unit(benchmark::kMicrosecond)->UseRealTime();

void PostToHandle(benchmark::State& state)
{
    Worker worker;
    for (auto _ : state) {
        const std::int64_t before = worker.handledNs.load(std::memory_order_acquire);
        const std::int64_t posted = nowNs();
        plat::postMessage(worker.window(), kQuery);
        std::int64_t handled = before;
        while ((handled = worker.handledNs.load(std::memory_order_acquire)) == before) {
        }
        state.SetIterationTime(static_cast<double>(handled - posted) * 1e-9);
    }
}
BENCHMARK(PostToHandle)->Unit(benchmark::kMicrosecond)->UseManualTime();

} // namespace
