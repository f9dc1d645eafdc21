/*
 * Hands the playback block to every section's settings, showing any messages, and replaces a zero
 * rate in memory only.
 */
#include "display/PlaybackSettings.h"

#include "model/SectionSettings.h"
#include "model/SettingsBlocks.h"
#include "platform/core/Seams.h"

void StorePlaybackInSections() { plat::messageBoxes(0, UpdateEverySectionSettings(BitPlaybackParams)); }

void DefaultPlaybackRate()
{
    if (g_PlaybackParams.rate == 0)
        g_PlaybackParams.rate = g_InputWaveFormat.samplesPerSec;
}
