// The control ids of the "Select Whales for Playback" dialog (template
// PLAYSEL), named once for the template and the dialog.
//
// Threads: constants.
#pragma once

namespace res::play_selection {

enum Control : int {
    kAllWhales = 1180,
    kEchoes = 1164,
    kWhale1 = 1181,   // .. 1192 whale 12
    kHelp = 1215,
};

} // namespace res::play_selection
