// The control ids of the "Plaback Gain" form (template TPlabackGain), named
// once for the template and the form.
//
// Threads: constants.
#pragma once

namespace res::playback_gain {

enum Control : int {
    PlayGain = 101,
    okButton = 1,
    cancelButton = 2,
};

} // namespace res::playback_gain
