// The control ids of the "Select Playback Device" dialog (template
// PLAYBACKDEV), named once for the template and the dialog.
//
// Threads: constants.
#pragma once

namespace res::playback_device {

enum Control : int {
    kDevices = 1005,
    kDefault = 1212,
    kHelp = 1215,
};

} // namespace res::playback_device
