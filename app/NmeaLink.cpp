// The client of the NMEA server: its state polled on topic "System", the
// server started when none runs, and RMC sentences fetched on topic
// "Strings", each becoming a GPS fix of the current section.
#include "app/DdeLinks.h"

#include "app/MainMessages.h"
#include "app/SonadexApp.h"
#include "model/GpsThing.h"
#include "model/OpenFileState.h"
#include "platform/core/Clock.h"
#include "platform/core/MessageCore.h"
#include "platform/core/Seams.h"
#include "platform/dde/DdeInstance.h"
#include "platform/system/CommandLine.h"
#include "platform/ui/Frame.h"

#include <array>
#include <string_view>
#include <utility>
#include <vector>

plat::WindowHandle g_NmeaStatusWindow = 0;

namespace {


constexpr std::uint32_t kPollWaitMs = 1000;
// Poll counts, with kPollWaitMs between polls: the first for a server just launched to answer at
// all, the second for one that answers but is not ready.
constexpr int kServerStartPolls = 5;
constexpr int kStartingPolls = 11;
constexpr int kStringsAttempts = 6;

NmeaWaits g_NmeaWaits;
plat::WindowHandle g_NmeaOwner = 0;
// True only once StartNmeaLink has opened the "Strings" conversation; RequestGprmc sends nothing
// before that.
bool g_NmeaLinkUp = false;
plat::DdeConversation g_StringsConversation = 0;

struct StatusText {
    std::string_view text;
    std::uint32_t status;
};

// Compared exactly, case included.
constexpr std::array<StatusText, 5> kStatusTexts = {{
    {"Idle", NmeaIdle},
    {"TimeOut", NmeaTimeOut},
    {"Starting", NmeaStarting},
    {"Port Error", NmeaPortError},
    {"OK", NmeaOk},
}};

// Text up to the first zero byte, as the server's C string ends there.
std::string TextOf(const plat::DdeData& data)
{
    std::string text(data.begin(), data.end());
    return text.substr(0, text.find('\0'));
}

bool StartNmeaServer()
{
    return plat::startCommandLine(g_NmeaServerPath);
}

// Idle counts as starting as well, so StartNmeaLink goes on polling a server that has not begun to
// read yet.
bool StillStarting(std::uint32_t status)
{
    return status == NmeaStarting || status == NmeaIdle;
}

// Two kinds of silence: no conversation could be opened, or one was opened but the status request
// brought no data.
bool NotAnswering(std::uint32_t status)
{
    return status == NmeaNoServer || status == NmeaNoStatus;
}

} // namespace

// Returns the waits in force until now, so a caller can put them back later.
NmeaWaits SetNmeaWaits(NmeaWaits waits)
{
    return std::exchange(g_NmeaWaits, waits);
}

bool NmeaLinkUp()
{
    return g_NmeaLinkUp;
}

void EndNmeaLink()
{
    if (DdeLinkInstance())
        DdeLinkInstance()->disconnect(g_StringsConversation);
    g_StringsConversation = 0;
    g_NmeaLinkUp = false;
    g_NmeaOwner = 0;
}

// Opens a conversation of its own for each query and closes it before looking at the answer, so
// none is left open on any path. The result tells apart no server, no data, a known text and any
// other text.
std::uint32_t QueryNmeaServerStatus()
{
    plat::DdeInstance* dde = DdeLinkInstance();
    const plat::DdeConversation conversation = dde ? dde->connect("NMEA", "System", g_NmeaWaits.connect) : 0;
    if (conversation == 0)
        return NmeaNoServer;
    const auto data = dde->request(conversation, "Status", plat::CF_TEXT, g_NmeaWaits.status);
    dde->disconnect(conversation);
    if (!data)
        return NmeaNoStatus;
    const std::string text = TextOf(*data);
    for (const StatusText& known : kStatusTexts)
        if (text == known.text)
            return known.status;
    return NmeaOtherAnswer;
}

// Runs in stages on the calling thread and sleeps between polls: launch the server if none
// answers, wait until it leaves the starting states, check its state, then open the "Strings"
// conversation. Each failing stage returns its own status, and the link counts as up only after
// the last one.
std::uint32_t StartNmeaLink(plat::WindowHandle owner)
{
    g_NmeaOwner = owner;
    if (!InitDde())
        return NmeaDdeError;
    std::uint32_t status = QueryNmeaServerStatus();
    if (status == NmeaNoServer) {
        if (!StartNmeaServer())
            return NmeaNoServer;
        // At most five polls, each after a wait of one second. The loop ends early as soon as the
        // server answers with any status text, even one that reports an error.
        for (int poll = 0; poll < kServerStartPolls && NotAnswering(status); ++poll) {
            plat::sleepMs(kPollWaitMs);
            status = QueryNmeaServerStatus();
        }
        if (NotAnswering(status))
            return status;
    }
    int polls = 0;
    // The body runs at least once, so even a ready server is reported and asked again after a
    // second. While it is still starting, the loop makes eleven queries and then stops, after at
    // least eleven seconds.
    do {
        NotifyNmeaStatus(status);
        plat::sleepMs(kPollWaitMs);
        status = QueryNmeaServerStatus();
    } while (StillStarting(status) && ++polls < kStartingPolls);
    if (StillStarting(status))
        return status;

    // Asked afresh, since the loop may have ended on a passing state. A port error ends the start
    // here; any other state gets one more query below, which must answer OK.
    status = QueryNmeaServerStatus();
    NotifyNmeaStatus(status);
    if (status == NmeaPortError)
        return status;
    status = QueryNmeaServerStatus();
    if (status != NmeaOk) {
        NotifyNmeaStatus(status);
        return status;
    }

    // A new start replaces the conversation of the last one.
    plat::DdeInstance* dde = DdeLinkInstance();
    dde->disconnect(g_StringsConversation);
    g_StringsConversation = 0;
    // Up to six attempts with a second's pause after each failure; the loop stops at the first
    // conversation obtained.
    for (int attempt = 0; attempt < kStringsAttempts && g_StringsConversation == 0; ++attempt) {
        g_StringsConversation = dde->connect("NMEA", "Strings", g_NmeaWaits.connect);
        if (g_StringsConversation == 0)
            plat::sleepMs(kPollWaitMs);
    }
    if (g_StringsConversation == 0) {
        plat::messageBox(g_NmeaOwner, "No data", "Error", plat::MB_OK);
        return NmeaNoData;
    }
    g_NmeaLinkUp = true;
    return NmeaOk;
}

void RequestGprmc()
{
    if (g_NmeaLinkUp && DdeLinkInstance())
        DdeLinkInstance()->requestAsync(g_StringsConversation, "GPRMC", plat::CF_TEXT);
}

void OnGpsTimer()
{
    RequestGprmc();
}

void OnGprmcData(const std::optional<plat::DdeData>& data)
{
    if (!data) {
        // An empty reply does not say why, so the server is asked. If it claims to be OK, the
        // status becomes NmeaNoData, because showing OK would hide that no sentence arrived.
        std::uint32_t status = QueryNmeaServerStatus();
        if (status == NmeaOk)
            status = NmeaNoData;
        NotifyNmeaStatus(status);
        return;
    }
    GPSINFO info = NewGpsInfo();
    // TextOf cuts the reply at its first zero byte before the sentence is parsed.
    info.ParseRmc(TextOf(*data).c_str());
    // The receiver owns the fix; it is freed here only if the message cannot be delivered.
    auto* fix = new GPSTHING(info, g_CurrentSection);
    plat::postMessage(g_NmeaOwner, MainMsgGpsData, reinterpret_cast<plat::WParam>(fix), 0, [fix] { delete fix; });
}

void NotifyNmeaStatus(std::uint32_t status)
{
    // The window set in g_NmeaStatusWindow takes precedence; without one the status goes to the
    // main frame, if the application has one.
    plat::WindowHandle target = g_NmeaStatusWindow;
    if (target == 0 && g_App && g_App->MainFrame())
        target = g_App->MainFrame()->handle();
    plat::postMessage(target, AppMsgNmeaStatus, status, 0);
}
