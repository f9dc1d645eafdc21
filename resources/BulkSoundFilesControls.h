// The control ids of the "Bulk Sound File Analysis" form (template
// TBulkSoundFiles), named once for the template and the form.
//
// Threads: constants.
#pragma once

namespace res::bulk_sound_files {

enum Control : int {
    buttonStart = 101,
    buttonStop = 102,
    buttonClose = 2,
    soundDir = 103,
    selectSoundDir = 104,
    clickDir = 105,
    selectClickDir = 106,
    includeSubFolders = 107,
    playback = 108,
    noplayback = 109,
    currentFile = 110,
    currentPos = 111,
    fileLength = 112,
    overallText = 113,
    speedText = 114,
    fileProgress = 115,
    overallProgress = 116,
    skippedText = 117,
};

} // namespace res::bulk_sound_files
