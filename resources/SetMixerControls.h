// The control ids of the "Choose Mixer and Recorder devices" dialog (template
// SETMIXER), named once for the template and the dialog.
//
// Threads: constants.
#pragma once

namespace res::set_mixer {

enum Control : int {
    kMixer = 1150,
    kRecorder = 1151,
    kBrowseMixer = 173,
    kBrowseRecorder = 174,
    kHelp = 1215,
};

} // namespace res::set_mixer
