// What clicks in memory need from the displays and from the events: the
// bearing/time display forgets a deleted click, the waveform and spectrum
// windows show a click, labelled events take and give up clicks, the event
// database is written, and a tracked click's map entry follows its header.
// The display and identification subsystems install their implementation at
// start; until then a stand-in does nothing (events have no number and no
// colour). GUI thread only.
#pragma once
#include "model/ClickHeader.h"

#include <cstdint>
#include <memory>

class OldClick;
class TOfflineEvent;

struct OfflineEventIdentity {
    std::uint32_t id = 0;       // 1..65535
    std::uint16_t colour = 0;   // colour index 1..24
};

class OldClickServices {
public:
    virtual ~OldClickServices() = default;
    // BearingTimeDisplay::ClickDeleted, when the display exists.
    virtual void ClickDeleted(OldClick* click) = 0;
    // TClickWave::ShowClick and TPowerCorr::ShowClick, when the windows exist.
    virtual void ShowClickWave(OldClick* click) = 0;
    virtual void ShowPowerSpectrum(OldClick* click) = 0;
    // TOfflineEvent::AddClick, TOfflineEvent::RemoveClick, TOfflineEvent::Info.
    virtual void AddClickToEvent(TOfflineEvent* event, OldClick* click) = 0;
    virtual void RemoveClickFromEvent(TOfflineEvent* event, OldClick* click) = 0;
    virtual OfflineEventIdentity EventIdentity(const TOfflineEvent* event) = 0;
    // FlushDatabase: new and changed clicks and events to the event database.
    virtual void FlushDatabase() = 0;
    // PlotThing::UpdateCurrent: the tracked-click entry with this start sample.
    virtual void UpdateTrackedClick(const ClickHeader& header) = 0;
};

OldClickServices& oldClickServices();
std::shared_ptr<OldClickServices> installOldClickServices(std::shared_ptr<OldClickServices> services);
