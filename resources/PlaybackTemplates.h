// Dialog templates of the playback dialogs and the mixer and recorder
// programs: playback speed, playback device, whales of a click sequence,
// playback gain and the mixer and recorder command lines.
#pragma once
#include "platform/ui/DialogTemplate.h"

namespace res {

const plat::DialogTemplate& PlaybackRateTemplate();     // "PBRATE"
const plat::DialogTemplate& PlaybackDeviceTemplate();   // "PLAYBACKDEV"
const plat::DialogTemplate& PlaySelTemplate();          // "PLAYSEL"
const plat::DialogTemplate& PlaybackGainTemplate();     // the form "Plaback Gain"
const plat::DialogTemplate& SetMixerTemplate();         // "SETMIXER"

} // namespace res
