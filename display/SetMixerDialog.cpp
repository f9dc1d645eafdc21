/*
 * Lets the user edit two command lines held by the caller. The dialog keeps a reference to the
 * caller's record, which must outlive it: setupWindow fills the edits from it and canClose writes
 * them back. Browse changes only an edit's text, so a chosen path reaches the record no sooner
 * than canClose.
 */
#include "display/SetMixerDialog.h"

#include "display/PrintfText.h"
#include "resources/PlaybackTemplates.h"

SetMixer::SetMixer(plat::WindowHandle parent, MixerCommands& commands)
    : plat::Dialog(res::SetMixerTemplate(), parent), commands_(commands)
{
    setTextLimit(kMixer, static_cast<int>(kLength));
    setTextLimit(kRecorder, static_cast<int>(kLength));
    onCommand(kBrowseMixer, [this] { CmBrowseMixer(); });
    onCommand(kBrowseRecorder, [this] { CmBrowseRecorder(); });
}

void SetMixer::setupWindow()
{
    setText(kMixer, commands_.mixer.substr(0, kLength));
    setText(kRecorder, commands_.recorder.substr(0, kLength));
}

void SetMixer::Browse(int edit)
{
    plat::FileDialogRequest request;
    request.folder = "/usr/bin";
    const std::optional<std::string> chosen = plat::fileDialog(handle(), request);
    if (!chosen)
        return;
    // Refused and not cut, since a shortened path would name another file: 79 characters pass, 80
    // do not.
    if (chosen->size() > kLength) {
        plat::messageBox(handle(),
                         PrintfText("The path is longer than %d characters and cannot be used as a command line",
                                    static_cast<int>(kLength)),
                         "Warning", plat::MB_OK | plat::MB_ICONEXCLAMATION);
        return;
    }
    setText(edit, *chosen);
}

bool SetMixer::canClose()
{
    // Cut to the same length as in setupWindow.
    commands_.mixer = text(kMixer).substr(0, kLength);
    commands_.recorder = text(kRecorder).substr(0, kLength);
    return true;
}

bool RunSetMixerDialog(plat::WindowHandle parent, MixerCommands& commands)
{
    SetMixer dialog(parent, commands);
    return dialog.execute() == plat::IDOK;
}
