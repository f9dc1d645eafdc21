// The form "New Event": the record of an event (number, colour, species,
// estimated numbers of animals, comment, link to another event and its
// confidence), edited in place. Species, the numbers and the link belong to
// the event database: with click-file storage the comment shows a notice,
// the species list is empty and greyed, and the numbers show "-".
//
// "Ok" reads every field first and stores them all only when all are good:
// a number edit that holds no whole number is named in a message, the form
// stays open and the record keeps every old value, so a later "Cancel"
// leaves it exactly as it was.
//
// Threads: GUI thread only.
#pragma once
#include "platform/ui/Dialog.h"
#include "resources/NewEventControls.h"

struct TOfflineEventInfo;

class TNewEvent : public plat::Dialog {
public:
    TNewEvent(plat::WindowHandle owner, TOfflineEventInfo& event);

    void setupWindow() override { FormCreate(); }
    bool canClose() override { return Apply(); }

    void FormCreate();
    // Stores the fields into the record; false (nothing stored) keeps the
    // form open.
    bool Apply();
    // The id of the chosen link entry; 0 for "no link" or none chosen.
    std::int32_t LinkedEventId() const;

    using enum res::new_event::Control;

    // The comment with click-file storage.
    static constexpr const char* kClickFileNotice =
        "Species names and comments can only be used with database information storage";

private:
    void FillSpecies();
    void FillLinks();

    TOfflineEventInfo& event_;
};
