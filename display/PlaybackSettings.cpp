#include "display/PlaybackSettings.h"

#include "model/SectionSettings.h"
#include "model/SettingsBlocks.h"

void StorePlaybackInSections() { UpdateEverySectionSettings(BitPlaybackParams); }

void DefaultPlaybackRate()
{
    if (g_PlaybackParams.rate == 0)
        g_PlaybackParams.rate = g_InputWaveFormat.samplesPerSec;
}
