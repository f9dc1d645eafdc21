#include "app/EffortDatabase.h"

#include "app/StandInTrace.h"

int OpenEffortDatabase(plat::WindowHandle, const std::string&)
{
    TraceStandInCall("OpenEffortDatabase");
    return 1;
}

void CloseEffortDatabase() { TraceStandInCall("CloseEffortDatabase"); }
