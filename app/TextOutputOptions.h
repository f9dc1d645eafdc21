// The form "Text File Output" that the click data output shows before it
// asks for the file: which clicks (the display's mark or the whole
// section, tracked only, unassigned, echoes, and a tick per event of the
// current event storage within the time window), the time format and the
// columns or waveforms. It edits TextOutputParams (0x400) and the events'
// output flags. Ok stores everything and closes only when some event is
// ticked or "Unasigned Clicks" is checked; the values stay stored when it
// stays open. Cancel changes nothing more.
//
// Threads: GUI thread only.
#pragma once
#include "platform/ui/Dialog.h"
#include "resources/TextOutputOptionsControls.h"

#include <vector>

class TOfflineEvent;

class TTOutputOptions : public plat::Dialog {
public:
    explicit TTOutputOptions(plat::WindowHandle owner);

    void setupWindow() override { FormCreate(); }

    void FormCreate();
    void ok_buttonClick();
    void cancel_buttonClick();
    void time_datetimeClick() { EnableTimeFormat(); }
    void time_timeClick() { EnableTimeFormat(); }
    void time_sectionClick() { EnableTimeFormat(); }
    void time_otherClick() { EnableTimeFormat(); }
    void select_screenClick() { FillEventList(); }
    void select_sectionClick() { FillEventList(); }
    void select_allClick() { TickAll(true); }
    void select_noneClick() { TickAll(false); }

    // The events within the time window, with clicks, one row each, ticked
    // by their output flags.
    void FillEventList();
    // The ticks into the events' output flags; how many are ticked.
    int ReadEventTicks();
    // The events the rows stand for, row by row.
    const std::vector<TOfflineEvent*>& ListedEvents() const { return rows_; }

    // The form's controls, in the order it declares them.
    using enum res::text_output_options::Control;

private:
    void EnableTimeFormat();
    void TickAll(bool on);

    std::vector<TOfflineEvent*> rows_;
};
