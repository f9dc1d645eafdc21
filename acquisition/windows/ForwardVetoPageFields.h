// The fields of the "Forward Veto" page: what the bearing veto does (off,
// remove the click, re-calculate the bearing) and its angle.
//
// Threads: Show and Read are pure functions, any thread; Current and
// Store work on the global blocks on the GUI thread.
#pragma once
#include "model/PageValidation.h"
#include "model/SettingsBlocks.h"
#include "resources/ForwardVetoControls.h"

inline constexpr int kVetoAngleLimit = 4;

PageInput ShowForwardVeto(const TriggerParams& trigger);
PageResult ReadForwardVeto(const PageInput& input, TriggerParams& trigger);
// The page's fields stored into TriggerParams.
PageResult StoreForwardVeto(const PageInput& input);
