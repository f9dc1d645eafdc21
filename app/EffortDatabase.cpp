#include "app/EffortDatabase.h"

#include "app/StandInTrace.h"

int OpenEffortDatabase(plat::WindowHandle, const std::string&)
{
    TraceStandInCall("OpenEffortDatabase");
    return 1;
}

void CloseEffortDatabase() { TraceStandInCall("CloseEffortDatabase"); }

int LogEffort(int kind)
{
    TraceStandInCall(kind == 1 ? "LogEffort Start" : "LogEffort Stop");
    return 1;
}

int WriteVelmoraStatus()
{
    TraceStandInCall("WriteVelmoraStatus");
    return 1;
}
