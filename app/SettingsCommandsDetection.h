// The settings commands of the detector's dialogs: "&Noise Reduction..."
// (54), the detection settings sheet (55) and the two digital filters (57
// trigger filter, 58 pre-filter). The sheet and the noise-reduction dialog
// do nothing while the program is busy; the filter dialogs save their
// blocks to the defaults file whichever button ended them.
//
// Threads: GUI thread only.
#pragma once
#include "platform/core/Message.h"

namespace plat {
class CommandTarget;
}

inline constexpr unsigned CmNoiseReductionId = 54;
inline constexpr unsigned CmAnalysisParametersId = 55;
inline constexpr unsigned CmDigitalFilterId = 57;
inline constexpr unsigned CmDigitalPreFilterId = 58;
inline constexpr unsigned CmShowTriggersId = 24484;

// client: the MDI client's window, parent of the dialogs and target of the
// follow-up command.
void CmNoiseReduction(plat::WindowHandle client);
void CmAnalysisParameters(plat::WindowHandle client);
void CmDigitalFilter(plat::WindowHandle client);
void CmDigitalPreFilter(plat::WindowHandle client);

// Puts the four commands into the client's command table.
void InstallDetectionSettingsCommands(plat::CommandTarget& table, plat::WindowHandle client);
