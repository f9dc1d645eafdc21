// The form "Display Options": the time window and vertical axis of the
// bearing/time display, its symbol scale and display switches, the views
// of the click waveform window, which click types are plotted and which
// events of the current section are shown, on six pages.
//
// "Ok" reads every control into a copy of DisplayParams and refuses, with
// the form left open and nothing stored, a text that is not a number (a
// message names it), a negative start time, a window shorter than a
// second, a maximum interval that is not above 0, an amplitude minimum not
// below the maximum and negative tick or grid-line counts (these last
// without a message). Otherwise the copy replaces DisplayParams, the
// events' show flags and the click types' plot flags are set, the type
// tables rebuilt and the block saved to the defaults file. "Cancel" changes
// nothing. The form opens on the page that was shown at the last "Ok".
//
// Threads: GUI thread only.
#pragma once
#include "model/SettingsBlocks.h"
#include "platform/ui/Dialog.h"

#include <optional>
#include <string>

class TDisplayOptionsForm : public plat::Dialog {
public:
    explicit TDisplayOptionsForm(plat::WindowHandle owner);

    void setupWindow() override { FormCreate(); }
    bool canClose() override { return OkButtonClick(); }

    void FormCreate();
    bool OkButtonClick();
    // Reads the controls; true when every value was accepted.
    bool GetValues();
    void EnableAxisControls();
    // A radio of "What to Show" was clicked: the grid-line edit shows that mode's count.
    void AxisClick(int mode);
    void SetAllChecked(int listId, bool on);

    // The page shown at the last "Ok" (the first at the start).
    static int RememberedPage();
    static void ForgetPage();

    static constexpr int tabs = 100;
    static constexpr int start_time = 101;
    static constexpr int window_length = 102;
    static constexpr int overlap_time = 103;
    static constexpr int utc_only = 104, section_time_only = 105, both_times = 106;
    static constexpr int time_ticks = 107;
    static constexpr int show_bearing = 110, show_ici = 111, show_amplitude = 112;
    static constexpr int max_ici = 113;
    static constexpr int min_db = 114, max_db = 115;
    static constexpr int grid_lines = 116;
    static constexpr int width_scale = 120, height_scale = 121;
    static constexpr int whale_colours = 122, advanced_selection = 123, highlight_tracked = 124,
                         hover_popup = 125, filtered_amplitude = 126;
    static constexpr int wave_utc = 130, wave_section = 131;
    static constexpr int ticks_none = 132, ticks_ms = 133, ticks_bins = 134, tick_spacing = 135;
    static constexpr int view_stereo = 136, view_phase = 137, view_both = 138, view_filtered = 139;
    static constexpr int measure_none = 140, measure_lines = 141, measure_xcorr = 142;
    static constexpr int type_list = 150, select_all_types = 151, clear_types = 152, show_echoes = 153;
    static constexpr int plot_and = 154, plot_or = 155;
    static constexpr int event_list = 160, select_all_events = 161, clear_events = 162, show_unassigned = 163;
    static constexpr int okbutton = 1, cancelbutton = 2;

private:
    void FillTypeList();
    void FillEventList();
    // The edit's number; nothing (after saying so) when its text is none.
    std::optional<long> IntegerOf(int id);
    std::optional<double> NumberOf(int id);
    // Says why the edit's value is refused, naming it by its label, and
    // gives it the focus; false.
    bool Refuse(int id, const std::string& why);
};
