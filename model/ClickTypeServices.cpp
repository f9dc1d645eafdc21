/*
 * Routes the click measures' questions about click types to one shared slot. NoClickTypes answers
 * through it until an implementation is installed, so callers need no null check.
 */
#include "model/ClickTypeServices.h"

#include "model/ServiceSlot.h"

namespace {

class NoClickTypes : public ClickTypeServices {
public:
    std::uint8_t ClassifyClick(OldClick&) override { return 0; }
    std::optional<AnalysisParams> TypeFilter(std::uint8_t) override { return std::nullopt; }
};

ServiceSlot<ClickTypeServices, NoClickTypes>& slot()
{
    // Built on the first call, so the slot exists whenever another function here first asks for
    // it.
    static ServiceSlot<ClickTypeServices, NoClickTypes> services;
    return services;
}

} // namespace

ClickTypeServices& clickTypeServices() { return slot().Get(); }

std::shared_ptr<ClickTypeServices> installClickTypeServices(std::shared_ptr<ClickTypeServices> services)
{
    return slot().Install(std::move(services));
}

std::uint8_t ClassifyClick(OldClick& click) { return clickTypeServices().ClassifyClick(click); }

AnalysisParams TypeAnalysisParams(std::uint8_t code)
{
    // A copy: the filter fields written below leave the current settings as they are.
    AnalysisParams settings = CurrentAnalysisParams();
    // Code 0 returns before the services are asked for a filter.
    if (code == 0)
        return settings;
    const std::optional<AnalysisParams> filter = clickTypeServices().TypeFilter(code);
    if (!filter)
        return settings;
    // Packed fields: copied one by one.
    settings.highPass = filter->highPass;
    settings.notchStart = filter->notchStart;
    settings.notchEnd = filter->notchEnd;
    settings.lowPass = filter->lowPass;
    settings.frequencyUnit = filter->frequencyUnit;
    settings.rotateEnds = filter->rotateEnds;
    return settings;
}
