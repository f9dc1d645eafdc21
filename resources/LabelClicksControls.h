// The control ids of the "Label Click(s)" form (template TLabelClicks), named
// once for the template and the form.
//
// Threads: constants.
#pragma once

namespace res::label_clicks {

enum Control : int {
    okbutton = 1,
    cancelbutton = 2,
    event_list = 101,
    new_event = 102,
    isEcho = 103,
    isCreak = 104,
    isClang = 105,
    isSlow = 106,
    null_event = 107,
    any_event = 108,
    store_where = 109,
    select_all = 110,
    select_file = 111,
    select_section = 112,
    select_within = 113,
    minutes_range = 114,
    edit_button = 115,
    delete_button = 116,
};

} // namespace res::label_clicks
