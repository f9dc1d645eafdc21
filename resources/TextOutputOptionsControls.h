// The control ids of the "Text File Output" form (template TTOutputOptions),
// named once for the template and the form.
//
// Threads: constants.
#pragma once

namespace res::text_output_options {

enum Control : int {
    select_screen = 101,
    select_section = 102,
    tracked_only = 103,
    unasigned = 104,
    echos = 105,
    event_list = 106,
    select_all = 107,
    select_none = 108,
    ok_button = 1,
    cancel_button = 2,
    time_datetime = 111,
    time_time = 112,
    time_section = 113,
    time_other = 114,
    time_format = 115,
    op_ici = 121,
    op_bearing = 122,
    op_amplitude = 123,
    op_ipi = 124,
    op_codainfo = 125,
    op_tantheta = 126,
    op_times = 127,
    op_waveform = 128,
    op_codasonly = 129,
};

} // namespace res::text_output_options
