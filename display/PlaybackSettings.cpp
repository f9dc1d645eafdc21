#include "display/PlaybackSettings.h"

#include "model/SectionSettings.h"
#include "model/SettingsBlocks.h"

void StorePlaybackInSections() { UpdateEverySectionSettings(BitPlaybackParams); }
