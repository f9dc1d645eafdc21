// The control ids of the "New Event" form (template TNewEvent), named once for
// the template and the form.
//
// Threads: constants.
#pragma once

namespace res::new_event {

enum Control : int {
    okbutton = 1,
    cancelbutton = 2,
    event_number = 101,
    species_list = 102,
    colour_list = 103,
    minNumber = 104,
    bestNumber = 105,
    maxNumber = 106,
    event_comment = 107,
    linkEvent = 108,
    linkConfidence = 109,
};

} // namespace res::new_event
