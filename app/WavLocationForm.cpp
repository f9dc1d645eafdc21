/*
 * Edits g_WavFileInfo through a modal form. FormCreate copies the settings into the controls, and
 * okButtonClick copies them back and writes them to the settings file. Until then browsing and
 * ticking touch the controls alone, which is why Cancel has nothing to undo.
 */
#include "app/WavLocationForm.h"

#include "model/ConfigurationName.h"
#include "model/WavFileInfo.h"
#include "model/WriteFailure.h"
#include "platform/core/Seams.h"
#include "platform/files/SettingsFolder.h"
#include "resources/FileOptionTemplates.h"

TWavFileLocation::TWavFileLocation(plat::WindowHandle owner)
    : plat::Dialog(res::WavFileLocationTemplate(), owner)
{
    onCommand(okButton, [this] { okButtonClick(); });
    onCommand(cancelButton, [this] { cancelButtonClick(); });
    onCommand(browseWavLocation, [this] { browseWavLocationClick(); });
    onCommand(search, [this] { searchClick(); });
}

void TWavFileLocation::FormCreate()
{
    setCheck(search, g_WavFileInfo.search ? 1 : 0);
    setText(wavLocation, g_WavFileInfo.alternateLocation);
    setCheck(searchSubFolders, g_WavFileInfo.searchSubFolders ? 1 : 0);
    // Reads the search box, so it must follow the line that sets it.
    EnableControls();
}

void TWavFileLocation::EnableControls()
{
    const bool on = check(search) == 1;
    enable(wavLocation, on);
    enable(searchSubFolders, on);
}

void TWavFileLocation::browseWavLocationClick()
{
    plat::FileDialogRequest request;
    request.pickFolder = true;
    request.folder = text(wavLocation);
    // A cancelled folder dialog returns nothing and leaves the text as it was.
    if (const auto chosen = plat::fileDialog(handle(), request))
        setText(wavLocation, *chosen);
}

void TWavFileLocation::okButtonClick()
{
    g_WavFileInfo.search = check(search) == 1;
    // The folder, cut to 259 characters, and the sub-folder choice are stored even while search is
    // off, so they are there again when it is switched back on.
    g_WavFileInfo.alternateLocation = text(wavLocation).substr(0, 259);
    g_WavFileInfo.searchSubFolders = check(searchSubFolders) == 1;
    plat::messageBoxes(handle(), UnlessWritten(WriteWavFileInfo(g_WavFileInfo), plat::settingsFile(IniFileName())));
    closeDialog(plat::IDOK);
}

void TWavFileLocation::cancelButtonClick() { closeDialog(plat::IDCANCEL); }

bool ShowWavFileLocation(plat::WindowHandle owner)
{
    TWavFileLocation form(owner);
    return form.execute() == plat::IDOK;
}
