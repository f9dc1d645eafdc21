// The control ids of the "Display Options" form (template TDisplayOptionsForm),
// named once for the template and the form.
//
// Threads: constants.
#pragma once

namespace res::display_options {

// Each page has its own range of ids, with gaps between them: 101 to 107 for the time axis, 110 to
// 116 for the vertical axis, 120 to 126 for the options, 130 to 142 for the waveform, 150 to 155
// for click types and 160 to 163 for events.
enum Control : int {
    tabs = 100,
    start_time = 101,
    window_length = 102,
    overlap_time = 103,
    utc_only = 104,
    section_time_only = 105,
    both_times = 106,
    time_ticks = 107,
    show_bearing = 110,
    show_ici = 111,
    show_amplitude = 112,
    max_ici = 113,
    min_db = 114,
    max_db = 115,
    grid_lines = 116,
    width_scale = 120,
    height_scale = 121,
    whale_colours = 122,
    advanced_selection = 123,
    highlight_tracked = 124,
    hover_popup = 125,
    filtered_amplitude = 126,
    wave_utc = 130,
    wave_section = 131,
    ticks_none = 132,
    ticks_ms = 133,
    ticks_bins = 134,
    tick_spacing = 135,
    view_stereo = 136,
    view_phase = 137,
    view_both = 138,
    view_filtered = 139,
    measure_none = 140,
    measure_lines = 141,
    measure_xcorr = 142,
    type_list = 150,
    select_all_types = 151,
    clear_types = 152,
    show_echoes = 153,
    plot_and = 154,
    plot_or = 155,
    event_list = 160,
    select_all_events = 161,
    clear_events = 162,
    show_unassigned = 163,
    // 1 and 2 are the values of IDOK and IDCANCEL in Windows.
    okbutton = 1,
    cancelbutton = 2,
};

} // namespace res::display_options
