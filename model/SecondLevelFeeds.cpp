/*
 * Passes tested values to whichever receiver is installed in one shared slot, with a receiver that
 * ignores them as the fallback.
 */
#include "model/SecondLevelFeeds.h"

#include "model/ServiceSlot.h"

namespace {

class NoSecondLevelWindow : public SecondLevelFeeds {
public:
    void AddEnergy(float) override {}
    void AddBearing(float) override {}
    void AddNarrowBand(float) override {}
};

ServiceSlot<SecondLevelFeeds, NoSecondLevelWindow>& slot()
{
    // Built at the first call, so it does not depend on the start-up order of other static
    // objects.
    static ServiceSlot<SecondLevelFeeds, NoSecondLevelWindow> feeds;
    return feeds;
}

} // namespace

SecondLevelFeeds& secondLevelFeeds() { return slot().Get(); }

std::shared_ptr<SecondLevelFeeds> installSecondLevelFeeds(std::shared_ptr<SecondLevelFeeds> feeds)
{
    return slot().Install(std::move(feeds));
}
