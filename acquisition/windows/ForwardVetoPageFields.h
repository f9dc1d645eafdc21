// The fields of the "Forward Veto" page: what the bearing veto does (off,
// remove the click, re-calculate the bearing) and its angle.
//
// Threads: pure functions, any thread.
#pragma once
#include "acquisition/windows/PageValidation.h"
#include "model/SettingsBlocks.h"
#include "resources/ForwardVetoControls.h"

inline constexpr int kVetoAngleLimit = 4;

PageInput ShowForwardVeto(const TriggerParams& trigger);
PageResult ReadForwardVeto(const PageInput& input, TriggerParams& trigger);
