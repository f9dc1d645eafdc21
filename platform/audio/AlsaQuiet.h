// ALSA prints its own diagnostics on stderr ("Unknown PCM ..."); the wave
// devices report every failure through their result codes instead, so the
// printing is switched off once, before the first ALSA call.
//
// Internal to platform/audio; any thread.
#pragma once

namespace plat {

void quietAlsa();

} // namespace plat
