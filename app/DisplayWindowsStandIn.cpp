// Display-window management as far as start-up calls it. This build has no
// display windows to arrange.
#include "app/SonadexMDIClient.h"

#include "app/StandInTrace.h"

void TSonadexMDIClient::CmArrangeWindows() { TraceStandInCall("CmArrangeWindows"); }
