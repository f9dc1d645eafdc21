// The control ids of the "Check Database" form (template TCheckDataBase), named
// once for the template and the form.
//
// Threads: constants.
#pragma once

namespace res::database_check {

enum Control : int {
    check_file = 101,
    check_database = 102,
    prompt = 103,
    n_tasks = 104,
    n_events = 105,
    progress_bar = 106,
    error_list = 107,
    button_start = 108,
    button_stop = 109,
    button_close = 2,
};

} // namespace res::database_check
