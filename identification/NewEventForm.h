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

    static constexpr int okbutton = 1;
    static constexpr int cancelbutton = 2;
    static constexpr int event_number = 101;
    static constexpr int species_list = 102;
    static constexpr int colour_list = 103;
    static constexpr int minNumber = 104;
    static constexpr int bestNumber = 105;
    static constexpr int maxNumber = 106;
    static constexpr int event_comment = 107;
    static constexpr int linkEvent = 108;
    static constexpr int linkConfidence = 109;

    // The comment with click-file storage.
    static constexpr const char* kClickFileNotice =
        "Species names and comments can only be used with database information storage";

private:
    void FillSpecies();
    void FillLinks();

    TOfflineEventInfo& event_;
};
