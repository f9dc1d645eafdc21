// What the second-level tests hand to the second-level trigger window for
// its histograms: each tested energy, narrow-band ratio and bearing. The
// window installs its feeds while it exists; otherwise a stand-in drops the
// values.
//
// Threads: GUI thread only (the tests run there for every new click).
#pragma once
#include <memory>

class SecondLevelFeeds {
public:
    virtual ~SecondLevelFeeds() = default;
    virtual void AddEnergy(float energy) = 0;
    virtual void AddBearing(float degrees) = 0;
    virtual void AddNarrowBand(float percent) = 0;
};

SecondLevelFeeds& secondLevelFeeds();
std::shared_ptr<SecondLevelFeeds> installSecondLevelFeeds(std::shared_ptr<SecondLevelFeeds> feeds);
