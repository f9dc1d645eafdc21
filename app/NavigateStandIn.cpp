/*
 * Records the call and returns 1 without opening a window.
 */
#include "app/NavigateStandIn.h"

#include "app/StandInTrace.h"

int Navigate(plat::WindowHandle)
{
    TraceStandInCall("Navigate");
    return 1;
}
