/*
 * Hands out the display services through one shared slot, with a do-nothing implementation as its
 * fallback.
 */
#include "model/DisplayServices.h"

#include "model/ServiceSlot.h"

namespace {

// Answers while nothing is installed: day scheme, no drawing objects.
class NoDisplayServices : public DisplayServices {
public:
    void NightDayInit() override {}
    void SetNightDay(int) override {}
    // Stays at day even after SetNightDay, which stores nothing here.
    int CurrentNightDayScheme() override { return SchemeDay; }
    void BroadcastNight() override {}
    void BroadcastDay() override {}
    plat::LResult NightDayWindowChanged(plat::WindowHandle, int) override { return 0; }
};

ServiceSlot<DisplayServices, NoDisplayServices>& slot()
{
    // Built on the first call, so code running during static initialisation elsewhere can already
    // use it.
    static ServiceSlot<DisplayServices, NoDisplayServices> services;
    return services;
}

} // namespace

DisplayServices& displayServices() { return slot().Get(); }

std::shared_ptr<DisplayServices> installDisplayServices(std::shared_ptr<DisplayServices> services)
{
    return slot().Install(std::move(services));
}
