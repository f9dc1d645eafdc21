// Finding the pipe program's window "ADC Pipe", starting the program when
// its window is not there.
//
// Threads: the acquisition thread (start of piped input) and the GUI thread
// (start of detection with piped input). The caller waits up to 5 s for the
// window to appear, handling the messages sent to it meanwhile.
#pragma once
#include "acquisition/PipeSettings.h"
#include "platform/ipc/RemoteWindow.h"

#include <optional>

// The pipe program's window, if one exists in any process of the user.
std::optional<plat::RemoteWindow> FindAdcPipeWindow();

// True when the window exists or appeared after the program named in the
// settings was started. "Can't find ADC Pipe Programme" when the program
// cannot be started, "Can't find ADC Pipe Window" when no window came
// within 5 s (caption "Error", no owner).
bool FindOrStartAdcPipe(const PipeSettings& settings);
