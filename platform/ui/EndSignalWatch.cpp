#include "platform/ui/EndSignalWatch.h"

#include <QSocketNotifier>

#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace plat {
namespace {

// The pipe the handler writes to, set before the handler is installed and
// cleared after it is removed, and whether a signal was taken. Lock-free
// atomics: threads may take two signals at the same time.
std::atomic<int> g_writeEnd{-1};
std::atomic<bool> g_taken{false};
static_assert(std::atomic<int>::is_always_lock_free && std::atomic<bool>::is_always_lock_free);

void DefaultAction(int signal)
{
    struct sigaction defaults {};
    defaults.sa_handler = SIG_DFL;
    ::sigaction(signal, &defaults, nullptr);
}

// Only async-signal-safe calls. The three are blocked in the thread while
// it runs, so a second one meets the default action; one that was already
// on its way to this handler (in another thread, or before the first had
// set the default) ends the program the same way as the handler returns.
void OnEndSignal(int signal)
{
    const int savedErrno = errno;
    if (g_taken.exchange(true)) {
        DefaultAction(signal);
        ::raise(signal);
    } else {
        for (int each : EndSignalWatch::Signals)
            DefaultAction(each);
        const unsigned char number = static_cast<unsigned char>(signal);
        [[maybe_unused]] const ssize_t written = ::write(g_writeEnd.load(), &number, 1);
    }
    errno = savedErrno;
}

} // namespace

struct EndSignalWatch::Impl {
    int readEnd = -1;
    int writeEnd = -1;
    std::array<struct sigaction, Signals.size()> previous{};
    std::unique_ptr<QSocketNotifier> notifier;
};

EndSignalWatch::EndSignalWatch(WindowHandle window, std::uint32_t message) : impl_(std::make_unique<Impl>())
{
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    impl_->readEnd = ends[0];
    impl_->writeEnd = ends[1];
    g_writeEnd = ends[1];
    g_taken = false;

    impl_->notifier = std::make_unique<QSocketNotifier>(impl_->readEnd, QSocketNotifier::Read);
    QObject::connect(impl_->notifier.get(), &QSocketNotifier::activated, [readEnd = impl_->readEnd, window, message] {
        unsigned char number = 0;
        while (::read(readEnd, &number, 1) == 1)
            postMessage(window, message, number);
    });

    struct sigaction action {};
    action.sa_handler = OnEndSignal;
    action.sa_flags = SA_RESTART;
    sigemptyset(&action.sa_mask);
    for (int signal : Signals)
        sigaddset(&action.sa_mask, signal);
    for (std::size_t i = 0; i < Signals.size(); ++i)
        ::sigaction(Signals[i], &action, &impl_->previous[i]);
}

EndSignalWatch::~EndSignalWatch()
{
    if (impl_->readEnd < 0)
        return;
    for (std::size_t i = 0; i < Signals.size(); ++i)
        ::sigaction(Signals[i], &impl_->previous[i], nullptr);
    impl_->notifier.reset();
    g_writeEnd = -1;
    ::close(impl_->readEnd);
    ::close(impl_->writeEnd);
}

} // namespace plat
