/*
 * Answers each request with an error message box, then failure.
 */
#include "app/AdcPipeStandIn.h"

#include "platform/core/Seams.h"

__attribute__((weak)) bool FindOrStartAdcPipe(const PipeSettings&)
{
    plat::messageBox(0, "Can't find ADC Pipe Programme", "Error");
    return false;
}
