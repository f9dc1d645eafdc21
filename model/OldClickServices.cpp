#include "model/OldClickServices.h"

#include <utility>

namespace {

class StandIn : public OldClickServices {
public:
    void ClickDeleted(OldClick*) override {}
    void ShowClickWave(OldClick*) override {}
    void ShowPowerSpectrum(OldClick*) override {}
    void AddClickToEvent(TOfflineEvent*, OldClick*) override {}
    void RemoveClickFromEvent(TOfflineEvent*, OldClick*) override {}
    OfflineEventIdentity EventIdentity(const TOfflineEvent*) override { return {}; }
    void FlushDatabase() override {}
    void UpdateTrackedClick(const ClickHeader&) override {}
};

std::shared_ptr<OldClickServices>& installed()
{
    static std::shared_ptr<OldClickServices> services = std::make_shared<StandIn>();
    return services;
}

} // namespace

OldClickServices& oldClickServices()
{
    return *installed();
}

std::shared_ptr<OldClickServices> installOldClickServices(std::shared_ptr<OldClickServices> services)
{
    if (!services)
        services = std::make_shared<StandIn>();
    return std::exchange(installed(), std::move(services));
}
