#include "display/PlaybackSettings.h"

#include "model/OpenFileState.h"
#include "model/SectionPoint.h"
#include "model/SectionSettings.h"
#include "model/SettingsBlocks.h"

void StorePlaybackInSections()
{
    if (!g_ClickFile)
        return;
    for (SectionPoint* section = FirstSection(); section; section = SectionNext(section))
        UpdateSectionSettings(BitPlaybackParams, section);
}
