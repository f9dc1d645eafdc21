// The form "Wav File Location": whether, and in which other folder (and
// its sub-folders), to look for the WAV file of a click file that is not
// where its settings say. Ok writes the choice to the [WAVFileInfo]
// section of the ini file; Cancel changes nothing.
//
// Threads: GUI thread only.
#pragma once
#include "platform/ui/Dialog.h"
#include "resources/FileOptionWavLocationControls.h"

class TWavFileLocation : public plat::Dialog {
public:
    explicit TWavFileLocation(plat::WindowHandle owner);

    void FormCreate();
    void searchClick() { EnableControls(); }
    void browseWavLocationClick();
    void okButtonClick();
    void cancelButtonClick();
    // The folder and the sub-folder box are enabled exactly while "search" is checked.
    void EnableControls();

    void setupWindow() override { FormCreate(); }

    // The form's controls.
    using enum res::wav_file_location::Control;
};

// Shows the form modally; true when it closed with Ok.
bool ShowWavFileLocation(plat::WindowHandle owner);
