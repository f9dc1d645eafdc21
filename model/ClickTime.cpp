#include "model/ClickTime.h"

#include "model/ClickList.h"
#include "model/OldClick.h"
#include "model/OpenFileState.h"
#include "model/SectionPoint.h"
#include "model/SettingsBlocks.h"
#include "model/TimeRoutines.h"

double OleDate(const OldClick& click)
{
    // The clicks in memory may still be those of the section before when
    // the next one is current already.
    const std::uint32_t number = TheClickList().section;
    const SectionPoint* found = number != 0 ? FindSection(number) : nullptr;
    const SectionPoint* section = found ? found : g_CurrentSection;
    const double start = section ? SystemTimeToDays(section->start) : 0.0;
    const double rate = g_InputWaveFormat.samplesPerSec;
    if (!(rate > 0.0))
        return start;
    return start + click.Header().StartSample / rate / 86400.0;
}
