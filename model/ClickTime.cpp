#include "model/ClickTime.h"

#include "model/OldClick.h"
#include "model/OpenFileState.h"
#include "model/SectionPoint.h"
#include "model/SettingsBlocks.h"
#include "model/TimeRoutines.h"

double OleDate(const OldClick& click)
{
    const double start = g_CurrentSection ? SystemTimeToDays(g_CurrentSection->start) : 0.0;
    const double rate = g_InputWaveFormat.samplesPerSec;
    if (!(rate > 0.0))
        return start;
    return start + click.Header().StartSample / rate / 86400.0;
}
