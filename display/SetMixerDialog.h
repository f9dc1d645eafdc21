// "Choose Mixer and Recorder devices" (template SETMIXER): the command
// lines that start the mixer and the recorder programs, typed or browsed
// for. OK copies both into the record; the main window then writes
// "mixfile.dat".
//
// Threads: GUI thread only.
#pragma once
#include "platform/ui/Dialog.h"
#include "resources/SetMixerControls.h"

#include <string>

struct MixerCommands {
    std::string mixer;
    std::string recorder;
};

class SetMixer : public plat::Dialog {
public:
    SetMixer(plat::WindowHandle parent, MixerCommands& commands);
    void setupWindow() override;
    bool canClose() override;
    // "Browse": any file, from /usr/bin; a path too long for a command line
    // is refused and the edit keeps its text.
    void CmBrowseMixer() { Browse(kMixer); }
    void CmBrowseRecorder() { Browse(kRecorder); }

    using enum res::set_mixer::Control;
    // Characters a command line holds.
    static constexpr std::size_t kLength = 79;

private:
    void Browse(int edit);
    MixerCommands& commands_;
};

// Runs the dialog on the commands; true when it closed with OK.
bool RunSetMixerDialog(plat::WindowHandle parent, MixerCommands& commands);
