/*
 * Each function records its call through TraceStandInCall and returns a fixed result at once,
 * without using its window argument.
 */
#include "app/RunLinkStandIns.h"

#include "app/StandInTrace.h"

#include <string>

__attribute__((weak)) std::uint32_t StartNmeaLink(plat::WindowHandle)
{
    TraceStandInCall("StartNmeaLink");
    return 0x4000;
}

__attribute__((weak)) void RequestGprmc() { TraceStandInCall("RequestGprmc"); }

__attribute__((weak)) bool DdeSeismicToMonProg(float level, std::uint32_t)
{
    TraceStandInCall("DdeSeismicToMonProg " + std::to_string(level));
    return false;
}

__attribute__((weak)) int LogEffort(int kind)
{
    // Kind 2 is not checked: a kind other than 1 is traced as a stop.
    TraceStandInCall(kind == 1 ? "LogEffort Start" : "LogEffort Stop");
    return 1;
}

__attribute__((weak)) int WriteVelmoraStatus()
{
    TraceStandInCall("WriteVelmoraStatus");
    return 1;
}
