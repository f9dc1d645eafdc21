// The DDE links of the program, all on the GUI thread through one DDE
// instance: the client of the NMEA server (service "NMEA") that brings GPS
// fixes, the program's own service "Velmora" (topic "System", item
// "FileInfo"), and the pokes to the logging program's service "Quorvex"
// (see QuorvexPokes.h). The NMEA server's command line lives in
// "NMEASvr.dat" in the settings folder.
//
// Threads: GUI thread only (the thread that called InitDde).
#pragma once
#include "platform/core/Message.h"
#include "platform/dde/DdeTypes.h"

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

namespace plat {
class DdeInstance;
}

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
// Where NotifyNmeaStatus posts AppMsgNmeaStatus; 0: the application's main frame.
extern plat::WindowHandle g_NmeaStatusWindow;

// Creates the DDE instance and registers the service "Velmora" once; false
// (after a message box) when DDE cannot be used.
bool InitDde();
// Ends the instance (its service and conversations); the next InitDde makes a new one.
void EndDde();
// The instance, or null before InitDde.
plat::DdeInstance* DdeLinkInstance();
// The instance's callback: connections to topic "System", requests of
// "FileInfo", and completed GPRMC requests.
plat::DdeAnswer DdeCallback(const plat::DdeTransaction& transaction);

// How long the NMEA link waits for the server: for a conversation and for
// the reply to a status request. Tests that expect replies on a busy machine
// lengthen them.
struct NmeaWaits {
    std::chrono::milliseconds connect = std::chrono::seconds(1);
    std::chrono::milliseconds status = std::chrono::milliseconds(100);
};
// Installs the waits (NmeaWaits{} are the program's own); returns the previous ones.
NmeaWaits SetNmeaWaits(NmeaWaits waits);

// The NMEA server link.
std::uint32_t QueryNmeaServerStatus();
// Polls (and if need be starts) the NMEA server and opens the "Strings"
// conversation; NmeaOk when linked. Blocks the GUI thread while it waits.
std::uint32_t StartNmeaLink(plat::WindowHandle owner);
// Asks for the latest RMC sentence; it arrives as a MainMsgGpsData to the owner.
void RequestGprmc();
// Timer 555 of the main window.
void OnGpsTimer();
void OnGprmcData(const std::optional<plat::DdeData>& data);
void NotifyNmeaStatus(std::uint32_t status);
// True while the "Strings" conversation exists.
bool NmeaLinkUp();
// Closes the "Strings" conversation and forgets the link (EndDde).
void EndNmeaLink();

// The 104-byte answer of item "FileInfo".
plat::DdeData MakeFileInfoData();

// True when a line was read; a missing file leaves the path empty.
bool ReadNmeaServerPath();
// Writes the path and a new line; false when the file cannot be written.
bool WriteNmeaServerPath();
