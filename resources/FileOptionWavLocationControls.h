// The control ids of the "Wav File Location" form (template TWavFileLocation),
// named once for the template and the form.
//
// Threads: constants.
#pragma once

namespace res::wav_file_location {

enum Control : int {
    wavLocation = 101,
    browseWavLocation = 102,
    okButton = 1,
    cancelButton = 2,
    search = 105,
    searchSubFolders = 106,
};

} // namespace res::wav_file_location
