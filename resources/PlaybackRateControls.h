// The control ids of the "Play Back Rate" dialog (template PBRATE), named once
// for the template and the dialog.
//
// Threads: constants.
#pragma once

namespace res::playback_rate {

enum Control : int {
    kRecordedRate = 3500,
    kOther = 3508,
    kOtherRate = 3509,
    kNormalSpeed = 3506,
    kRate8000 = 3501,
    kRate11025 = 3502,
    kRate22050 = 3503,
    kRate44100 = 3504,
    kRate48000 = 3505,
    kHelp = 1215,
};

} // namespace res::playback_rate
