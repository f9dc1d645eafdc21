#include "app/QuorvexPokes.h"

#include "app/DdeLinks.h"
#include "model/NumberText.h"
#include "model/TimeFormat.h"
#include "platform/core/Seams.h"
#include "platform/dde/DdeInstance.h"
#include "platform/ipc/RemoteWindow.h"

#include <cstring>
#include <optional>

namespace {

// A conversation with "Quorvex" topic "EventsService", kept while the
// "Marovane" window it was made for stays the same.
struct MonitorConversation {
    std::optional<plat::RemoteWindow> window;
    plat::DdeConversation conversation = 0;
};

MonitorConversation g_SeismicLink;
MonitorConversation g_EventLink;

// While one of these boxes is open, its message loop may handle the next
// veto or train; that one fails silently rather than piling up boxes.
bool g_MonitorBoxOpen = false;

void MonitorBox(const char* text, const char* caption)
{
    if (g_MonitorBoxOpen)
        return;
    g_MonitorBoxOpen = true;
    plat::messageBox(0, text, caption, plat::MB_OK);
    g_MonitorBoxOpen = false;
}

// Pokes the record as the item on the cached conversation, making a new
// conversation when the "Marovane" window is new.
bool PokeMonitor(MonitorConversation& link, const char* item, const plat::DdeData& record, const char* caption,
                 bool reportConnect)
{
    const auto window = plat::findWindowAnyProcess("", "Marovane");
    plat::DdeInstance* dde = DdeLinkInstance();
    if (!window || !dde)
        return false;
    if (link.window != window || link.conversation == 0) {
        dde->disconnect(link.conversation);
        link.conversation = dde->connect("Quorvex", "EventsService");
        if (link.conversation == 0) {
            link.window.reset();
            if (reportConnect)
                MonitorBox("Unable to start Conversation", caption);
            return false;
        }
        link.window = window;
    }
    if (dde->pokeAsync(link.conversation, item, plat::CF_TEXT, record) != 0)
        return true;
    MonitorBox("Unable to complete transaction", caption);
    dde->disconnect(link.conversation);
    link.conversation = 0;
    return false;
}

template <typename Record>
plat::DdeData BytesOf(const Record& record)
{
    plat::DdeData data(sizeof record);
    std::memcpy(data.data(), &record, sizeof record);
    return data;
}

} // namespace

bool DdeSeismicToMonProg(float level, std::uint32_t spare)
{
    SeismicRecord record{};
    std::memcpy(record.name, "Velmora Click", sizeof "Velmora Click");
    record.time = StoredSystemTime(plat::utcNow());
    record.level = level;
    record.spare = spare;
    return PokeMonitor(g_SeismicLink, "NewSeismic", BytesOf(record), "DdeSeismicToMonProg", true);
}

bool DdeSendEventData(const VCEventBase& train)
{
    return PokeMonitor(g_EventLink, "NewVCEvent", BytesOf(train), "DdeSendEventData", false);
}

std::string UdfText(const plat::SystemTime& time, float bearing, std::int32_t code)
{
    return FormatDateTime(time) + "," + IntegerText(code, 3, 1) + "," + FixedText(bearing, 5, 1);
}

bool SendUdfData(const plat::SystemTime& time, float bearing, std::int32_t code)
{
    plat::DdeInstance* dde = DdeLinkInstance();
    const plat::DdeConversation conversation = dde ? dde->connect("Quorvex", "UDFSERVICE") : 0;
    if (conversation == 0)
        return false;
    // The poke has left whole when pokeAsync returns, so closing at once loses nothing.
    const bool sent =
        dde->pokeAsync(conversation, "VelmoraClick", plat::CF_TEXT, plat::ddeBytes(UdfText(time, bearing, code))) != 0;
    dde->disconnect(conversation);
    return sent;
}

void EndMonitorConversations()
{
    for (MonitorConversation* link : {&g_SeismicLink, &g_EventLink}) {
        if (DdeLinkInstance())
            DdeLinkInstance()->disconnect(link->conversation);
        *link = {};
    }
}
