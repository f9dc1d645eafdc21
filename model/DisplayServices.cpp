#include "model/DisplayServices.h"

#include <mutex>

namespace {

// Answers while nothing is installed: day scheme, no drawing objects.
class NoDisplayServices : public DisplayServices {
public:
    void NightDayInit() override {}
    void SetNightDay(int) override {}
    int CurrentNightDayScheme() override { return SchemeDay; }
    void BroadcastNight() override {}
    void BroadcastDay() override {}
    plat::LResult NightDayWindowChanged(plat::WindowHandle, int) override { return 0; }
};

std::mutex g_Mutex;
std::shared_ptr<DisplayServices> g_Installed;

} // namespace

DisplayServices& displayServices()
{
    static NoDisplayServices none;
    std::lock_guard lock(g_Mutex);
    return g_Installed ? *g_Installed : static_cast<DisplayServices&>(none);
}

std::shared_ptr<DisplayServices> installDisplayServices(std::shared_ptr<DisplayServices> services)
{
    std::lock_guard lock(g_Mutex);
    auto previous = std::move(g_Installed);
    g_Installed = std::move(services);
    return previous;
}
