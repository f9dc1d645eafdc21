// Finding or starting the pipe program before a run with piped input, with
// its final signature. A weak stand-in: the acquisition's own definition
// replaces it at link time. Until then there is no pipe program: "Can't
// find ADC Pipe Programme" (caption "Error") and false.
//
// Threads: GUI thread.
#pragma once
#include "acquisition/PipeSettings.h"

bool FindOrStartAdcPipe(const PipeSettings& settings);
