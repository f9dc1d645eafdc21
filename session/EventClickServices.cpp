/*
 * Forwards what clicks ask for: joining and leaving go straight to the event, deletion and
 * flushing to the event database's label-keeping functions.
 */
#include "session/EventClickServices.h"

#include "session/EventDatabase.h"
#include "session/OfflineEvent.h"

// The click is dereferenced unchecked, so it must not be null and must still exist during the
// call.
void EventClickServices::ClickDeleted(OldClick* click) { ForgetUnwrittenLabel(*click); }

void EventClickServices::AddClickToEvent(TOfflineEvent* event, OldClick* click)
{
    if (event && click)
        event->AddClick(*click);
}

void EventClickServices::RemoveClickFromEvent(TOfflineEvent* event, OldClick* click)
{
    if (event && click)
        event->RemoveClick(*click);
}

OfflineEventIdentity EventClickServices::EventIdentity(const TOfflineEvent* event)
{
    // A click without an event gets a value-initialised identity.
    if (!event)
        return {};
    return {event->Info().Id, event->Info().Colour};
}

// The flush's result is dropped here, so callers cannot learn of a failure from this call.
void EventClickServices::FlushDatabase() { FlushDatabaseKeepingLabels(); }

std::shared_ptr<OldClickServices> InstallEventClickServices()
{
    return installOldClickServices(std::make_shared<EventClickServices>());
}
