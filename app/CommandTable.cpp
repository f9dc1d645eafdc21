/*
 * Fills the client's response table: four installers run first, then the output commands, two
 * identification commands and the messages that need no action are added here. The handlers made
 * here hold the client by reference, so it must outlive its table entries.
 */
#include "app/CommandTable.h"

#include "app/CalibrationWalks.h"
#include "app/Cartwheels.h"
#include "app/ClickDataOutput.h"
#include "app/CommandEnablers.h"
#include "app/CommandForwarding.h"
#include "app/EventCommands.h"
#include "app/PlaybackCommands.h"
#include "app/SonadexMDIClient.h"
#include "identification/AutoIdPages.h"
#include "identification/OfflineIdPage.h"
#include "model/CommandIds.h"

#include <cstdint>

namespace {

// Messages the client consumes without acting on them.
constexpr std::uint32_t WmSetFocus = 0x0007;
constexpr std::uint32_t WmMButtonDown = 0x0207;
constexpr std::uint32_t WmMButtonUp = 0x0208;

// The text outputs and the calibration update.
struct OutputCommand {
    std::uint32_t id;
    void (*handler)(TSonadexMDIClient&);
};
constexpr OutputCommand OutputCommands[] = {
    {CmClickDataOutputId, ClickDataOutput},
    {CmCartwheelsOutputId, CartwheelsOutput},
    {CmCalibrationUpdateId, CmCalibrationUpdate},
    {CmCodaOutputId, CmCodaOutput},
};

} // namespace

void InstallCommandTable(TSonadexMDIClient& client)
{
    InstallCommandForwarding(client);
    InstallCommandEnablers(client);
    InstallEventCommands(client);
    InstallPlaybackCommands(client);
    // The handler is copied into each lambda, so a stored command does not lean on the loop
    // variable.
    for (const OutputCommand& command : OutputCommands)
        client.onCommand(command.id, [&client, handler = command.handler] { handler(client); });
    // These two functions take a window handle, not the client. It is read when the command runs,
    // so its value at installation does not matter.
    client.onCommand(CmOfflineParametersId, [&client] { CmOfflineParameters(client.handle()); });
    client.onCommand(CmOnlineIdentificationId, [&client] { CmOnlineIdentification(client.handle()); });
    // Returning 0 answers the message here.
    for (std::uint32_t message : {WmSetFocus, WmMButtonDown, WmMButtonUp})
        client.onMessage(message, [](plat::WParam, plat::LParam) { return plat::LResult{0}; });
}
