/*
 * Ties the playback menu commands to their dialogs and the wave device's done message to the end
 * of a single click's playback. InstallPlaybackCommands must run once per client to fill its
 * table; the handlers then run whenever a command or message arrives.
 */
#include "app/PlaybackCommands.h"

#include "app/SettingsCommands.h"
#include "app/SonadexMDIClient.h"
#include "display/PlayDeviceDialog.h"
#include "display/PlaybackGainForm.h"
#include "display/PlaybackRateDialog.h"
#include "display/SetMixerDialog.h"
#include "display/SingleClickPlayback.h"
#include "model/CommandIds.h"
#include "model/WriteFailure.h"
#include "platform/audio/WaveMessages.h"

void TSonadexMDIClient::SetMixerCommands(const std::string& mixer, const std::string& recorder)
{
    // The members take the new commands before the file is written, so they apply even if writing
    // fails.
    mixerCommand_ = mixer;
    recorderCommand_ = recorder;
    plat::messageBoxes(handle(), UnlessWritten(WriteMixFile(mixerCommand_, recorderCommand_), MixFilePath()));
}

plat::LResult TSonadexMDIClient::EvPlaybackDone(plat::WParam, plat::LParam)
{
    // Only while a single click plays: a late message of one already ended
    // must not end the next.
    if (ClickPlaying)
        EndPlayBuffer();
    return 0;
}

void InstallPlaybackCommands(TSonadexMDIClient& client)
{
    // The handle is copied now and reused by three of the handlers, so the client's window must
    // already exist.
    const plat::WindowHandle owner = client.handle();
    client.onCommand(CmPlaybackSpeedId, [owner] { RunPlaybackRateDialog(owner); });
    client.onCommand(CmPlaybackDeviceId, [owner] { RunPlayDeviceDialog(owner); });
    client.onCommand(CmPlaybackGainId, [owner] { RunPlaybackGainForm(owner); });
    // The dialog edits a local copy filled when the command runs; the client is changed only if
    // the dialog is accepted.
    client.onCommand(CmSelectMixerId, [&client] {
        MixerCommands commands{client.MixerCommand(), client.RecorderCommand()};
        if (RunSetMixerDialog(client.handle(), commands))
            client.SetMixerCommands(commands.mixer, commands.recorder);
    });
    client.onMessage(plat::MM_WOM_DONE,
                     [&client](plat::WParam device, plat::LParam buffer) { return client.EvPlaybackDone(device, buffer); });
}
