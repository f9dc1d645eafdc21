// What the run control and the detector messages call of the DDE links and
// of the effort logging database, with their final signatures. These
// stand-ins are weak definitions: the links' own code replaces them at
// link time once it defines them. Until then the NMEA link is never made
// (status 0x4000, no server), no RMC sentence is requested, pokes to the
// monitoring program are recorded as stand-in calls and report failure,
// and the effort log writes nothing (1).
//
// Threads: GUI thread.
#pragma once
#include "platform/core/Message.h"

#include <cstdint>

std::uint32_t StartNmeaLink(plat::WindowHandle owner);
void RequestGprmc();
bool DdeSeismicToMonProg(float level, std::uint32_t spare);
// Kind 1 "Start", 2 "Stop".
int LogEffort(int kind);
int WriteVelmoraStatus();
