// What clicks in memory call upward, as the events and the event database
// answer it: clicks join and leave events, an event gives its number and
// colour, a flush writes the event database, and a deleted click whose
// label has no row leaves its event. Showing a click and following a
// tracked click are left to the windows, which derive from this
// (display/ClickServices.h); without windows they do nothing.
// Threads: GUI thread only.
#pragma once
#include "model/OldClickServices.h"

#include <memory>

class EventClickServices : public OldClickServices {
public:
    void ClickDeleted(OldClick* click) override;
    void ShowClickWave(OldClick*) override {}
    void ShowPowerSpectrum(OldClick*) override {}
    void AddClickToEvent(TOfflineEvent* event, OldClick* click) override;
    void RemoveClickFromEvent(TOfflineEvent* event, OldClick* click) override;
    OfflineEventIdentity EventIdentity(const TOfflineEvent* event) override;
    void FlushDatabase() override;
    void UpdateTrackedClick(const ClickHeader&) override {}
};

// Installs these services without windows; the previous ones are returned.
std::shared_ptr<OldClickServices> InstallEventClickServices();
