// One installable service of the kind that subsystem 1 calls upward through:
// an interface declared here, an implementation installed at start by the
// subsystem that owns it, and a stand-in that answers until then.
//
// Any thread may install or fetch; the reference handed out stays good while
// the service remains installed.
#pragma once
#include <memory>
#include <mutex>

template <class Interface, class StandIn>
class ServiceSlot {
public:
    Interface& Get()
    {
        std::lock_guard lock(mutex_);
        return installed_ ? *installed_ : static_cast<Interface&>(standIn_);
    }
    // Installing null brings the stand-in back; the previous service is returned.
    std::shared_ptr<Interface> Install(std::shared_ptr<Interface> service)
    {
        std::lock_guard lock(mutex_);
        auto previous = std::move(installed_);
        installed_ = std::move(service);
        return previous;
    }

private:
    std::mutex mutex_;
    std::shared_ptr<Interface> installed_;
    StandIn standIn_;
};
