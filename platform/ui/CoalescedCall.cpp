/*
 * A single-shot timer does the merging: the first request starts it, and further ones find it
 * active and leave its deadline alone.
 */
#include "platform/ui/CoalescedCall.h"

#include <QCoreApplication>
#include <QTimer>

#include <utility>

namespace plat {

// The timer is declared last and so destroyed first, before the function its timeout calls.
struct CoalescedCall::Impl {
    std::function<void()> run;
    QTimer timer;
};

CoalescedCall::CoalescedCall(std::function<void()> run, std::chrono::milliseconds interval)
    : impl_(std::make_unique<Impl>())
{
    impl_->run = std::move(run);
    impl_->timer.setSingleShot(true);
    impl_->timer.setInterval(interval);
    QObject::connect(&impl_->timer, &QTimer::timeout, [impl = impl_.get()] { impl->run(); });
}

CoalescedCall::~CoalescedCall() = default;

void CoalescedCall::request()
{
    if (!QCoreApplication::instance()) {
        impl_->run();
        return;
    }
    if (!impl_->timer.isActive())
        impl_->timer.start();
}

bool CoalescedCall::pending() const { return impl_->timer.isActive(); }

void CoalescedCall::flush()
{
    if (!impl_->timer.isActive())
        return;
    // Stopped before the run, so that a request made by the function itself starts a new wait.
    impl_->timer.stop();
    impl_->run();
}

void CoalescedCall::cancel() { impl_->timer.stop(); }

} // namespace plat
