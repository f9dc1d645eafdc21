// The settings commands of the detector's dialogs: "&Noise Reduction..."
// (54), the detection settings sheet (55), the two digital filters (57
// trigger filter, 58 pre-filter) and the off-line filter and FFT sheet (82
// "Fi&lters and FFT's..."). The sheets and the noise-reduction dialog do
// nothing while the program is busy; the filter dialogs save their blocks
// to the defaults file whichever button ended them.
//
// Threads: GUI thread only.
#pragma once
#include "platform/core/Message.h"

namespace plat {
class CommandTarget;
}

// client: the MDI client's window, parent of the dialogs and target of the
// follow-up command.
void CmNoiseReduction(plat::WindowHandle client);
void CmAnalysisParameters(plat::WindowHandle client);
void CmDigitalFilter(plat::WindowHandle client);
void CmDigitalPreFilter(plat::WindowHandle client);
// The sheet "Offline Filtering and FFT's" on the off-line AnalysisParams;
// afterwards "&Re-Draw" (102) is posted to the client and the waveform
// window shows its click again through the settings now in force.
void CmOfflineFilters(plat::WindowHandle client);

// Puts the five commands into the client's command table and gives the
// detection settings sheet its Filters and FFT pages.
void InstallDetectionSettingsCommands(plat::CommandTarget& table, plat::WindowHandle client);
