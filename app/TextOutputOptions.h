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
    static constexpr int select_screen = 101;
    static constexpr int select_section = 102;
    static constexpr int tracked_only = 103;
    static constexpr int unasigned = 104;
    static constexpr int echos = 105;
    static constexpr int event_list = 106;
    static constexpr int select_all = 107;
    static constexpr int select_none = 108;
    static constexpr int ok_button = 1;
    static constexpr int cancel_button = 2;
    static constexpr int time_datetime = 111;
    static constexpr int time_time = 112;
    static constexpr int time_section = 113;
    static constexpr int time_other = 114;
    static constexpr int time_format = 115;
    static constexpr int op_ici = 121;
    static constexpr int op_bearing = 122;
    static constexpr int op_amplitude = 123;
    static constexpr int op_ipi = 124;
    static constexpr int op_codainfo = 125;
    static constexpr int op_tantheta = 126;
    static constexpr int op_times = 127;
    static constexpr int op_waveform = 128;
    static constexpr int op_codasonly = 129;

private:
    void EnableTimeFormat();
    void TickAll(bool on);

    std::vector<TOfflineEvent*> rows_;
};
