// The DDE links: the NMEA server link that brings GPS fixes and the
// program's own DDE service "Velmora". This build has no DDE transport:
// InitDde only reports success; the NMEA server path is read from
// "NMEASvr.dat".
//
// Threads: GUI thread.
#pragma once
#include <cstdint>
#include <string>

// Carries the NMEA link state (wParam the status code, lParam 0) to the
// application object.
inline constexpr std::uint32_t AppMsgNmeaStatus = 1048;

// NMEA status codes.
enum : std::uint32_t {
    NmeaIdle = 0x1,
    NmeaOk = 0x2,
    NmeaStarting = 0x40,
    NmeaNoServer = 0x4000,
    NmeaTimeOut = 0x40000,
    NmeaPortError = 0x80000,
    NmeaOtherAnswer = 0x200000,
    NmeaDdeError = 0x400000,
    NmeaNoStatus = 0x800000,
    NmeaNoData = 0x1000000,
};

// The command line of the NMEA server program (first line of "NMEASvr.dat").
extern std::string g_NmeaServerPath;

bool InitDde();
// True when a line was read; a missing file leaves the path empty.
bool ReadNmeaServerPath();
