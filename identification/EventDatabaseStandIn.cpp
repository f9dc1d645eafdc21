/*
 * Counts the calls and touches no data: the two operations with a result report success, and the
 * three counters start at zero and only grow.
 */
#include "identification/EventDatabaseStandIn.h"

namespace {
int g_DeleteCalls = 0;
int g_OrphanCalls = 0;
int g_OpenFileCalls = 0;
} // namespace

bool DbDeleteEvent(TOfflineEvent*)
{
    ++g_DeleteCalls;
    return true;
}

bool CheckOrphanClicks()
{
    ++g_OrphanCalls;
    return true;
}

int DbDeleteEventCalls()
{
    return g_DeleteCalls;
}

int CheckOrphanClicksCalls()
{
    return g_OrphanCalls;
}

void OpenDatabaseFile(plat::WindowHandle)
{
    ++g_OpenFileCalls;
}

int OpenDatabaseFileCalls()
{
    return g_OpenFileCalls;
}
