#include "app/CommandTable.h"

#include "app/CommandEnablers.h"
#include "app/CommandForwarding.h"
#include "app/EventCommands.h"
#include "app/SonadexMDIClient.h"

#include <cstdint>

namespace {

// Messages the client consumes without acting on them.
constexpr std::uint32_t WmSetFocus = 0x0007;
constexpr std::uint32_t WmMButtonDown = 0x0207;
constexpr std::uint32_t WmMButtonUp = 0x0208;

} // namespace

void InstallCommandTable(TSonadexMDIClient& client)
{
    InstallCommandForwarding(client);
    InstallCommandEnablers(client);
    InstallEventCommands(client);
    for (std::uint32_t message : {WmSetFocus, WmMButtonDown, WmMButtonUp})
        client.onMessage(message, [](plat::WParam, plat::LParam) { return plat::LResult{0}; });
}
