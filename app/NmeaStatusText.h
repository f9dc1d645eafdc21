// The two status-bar texts that show the state of the NMEA server link
// (gadget 1: who reports, gadget 3: the state).
//
// Threads: pure function, any thread.
#pragma once
#include <cstdint>

struct NmeaStatusText {
    const char* source;   // status gadget 1
    const char* state;    // status gadget 3
};

NmeaStatusText NmeaStatusTexts(std::uint32_t status);
