/*
 * Opens the program's forms for window code. RunModal builds a form, runs it and turns its closing
 * button into true or false; some launchers add work after that, such as saving settings or
 * announcing changed events. Most modeless calls are simply passed on, but the click pop-up is
 * owned here, in g_clickHover, and showing a new one first closes the old.
 */
#include "app/FormLaunchers.h"

#include "app/DisplayWindows.h"
#include "app/TextOutputOptions.h"
#include "app/WavLocationForm.h"
#include "display/ClickHoverForm.h"
#include "display/DisplayOptionsForm.h"
#include "display/MapOptionsForm.h"
#include "identification/BulkSoundFiles.h"
#include "identification/CalibrationUpdateForm.h"
#include "identification/ClickReAnalysisForm.h"
#include "identification/CheckDatabaseForm.h"
#include "identification/ClickIdForm.h"
#include "session/ClickIdSettings.h"
#include "session/OfflineEvent.h"
#include "identification/LabelClicksForm.h"
#include "identification/StorageOptionsForm.h"

#include <memory>

namespace {

// The one click pop-up and where it stands.
struct ClickHover {
    std::unique_ptr<TClickHoverForm> form;
    // Means something only while form is set: closing the pop-up leaves the old place behind.
    ClickHoverPlace place{};
};
ClickHover g_clickHover;

// A modal form of the owner; true when it closed with OK.
template <class Form>
bool RunModal(plat::WindowHandle owner)
{
    Form form(owner);
    return form.execute() == plat::IDOK;
}

} // namespace

bool RunDisplayOptionsForm(plat::WindowHandle owner) { return RunModal<TDisplayOptionsForm>(owner); }
bool RunStorageOptionsForm(plat::WindowHandle owner) { return RunModal<TStorageOptionsForm>(owner); }
bool RunLabelClicksForm(plat::WindowHandle owner, TOfflineEvent*& event, std::uint16_t* flags)
{
    TLabelClicks form(owner, flags, &event, false);
    return form.execute() == plat::IDOK;
}
bool RunOutputOptionsForm(plat::WindowHandle owner) { return RunModal<TTOutputOptions>(owner); }
bool RunPlotOptionsForm(plat::WindowHandle owner) { return RunModal<TPlotOptions>(owner); }
bool RunCalibrationUpdateForm(plat::WindowHandle owner) { return RunModal<TCalibrationUpdate>(owner); }
bool RunCheckDataBaseForm(plat::WindowHandle owner)
{
    // The answer is held so that the announcement goes out after Cancel too, as records may have
    // changed before the form closed.
    const bool ok = RunModal<TCheckDataBase>(owner);
    // A check or repair may have changed the events' records in place:
    // whatever lists or uses them follows.
    TellEventsChanged();
    return ok;
}
bool RunClickIdentificationForm(plat::WindowHandle owner)
{
    CreateClickIdSettings();   // made at start; kept when it exists
    // Cancel returns here, before the save and the redraw. The settings are created ahead of the
    // form because SaveAll below goes through their pointer.
    if (!RunModal<TClickIdentification>(owner))
        return false;
    g_ClickIdSettings->SaveAll();
    // The plot's colours and symbols and the legend follow the types.
    displayWindowServices().BearingRedraw(true);
    return true;
}
bool RunClickReAnalysisForm(plat::WindowHandle owner) { return RunModal<TClickReAnalysis>(owner); }
bool RunWavFileLocationForm(plat::WindowHandle owner) { return ShowWavFileLocation(owner); }
bool ShowBulkSoundFilesForm(plat::WindowHandle owner, plat::WindowHandle target)
{
    ShowBulkSoundFiles(owner, target);
    return true;
}
void CloseBulkSoundFilesForm() { CloseBulkSoundFiles(); }

bool ShowClickHover(OldClick* click, int x, int y)
{
    // Closing comes before the null test, so a null click just removes the pop-up.
    CloseClickHover();
    if (!click)
        return false;
    // The same corner goes to the record and to the form, so ClickHoverShown tells where the form
    // was placed: (100, 40) gives (105, 45).
    g_clickHover.place = ClickHoverPlace{click, x + 5, y + 5};
    g_clickHover.form = std::make_unique<TClickHoverForm>(*click, plat::Point{x + 5, y + 5});
    return true;
}

void CloseClickHover() { g_clickHover.form.reset(); }

std::optional<ClickHoverPlace> ClickHoverShown()
{
    if (!g_clickHover.form)
        return std::nullopt;
    return g_clickHover.place;
}

// The form stays owned here; the pointer is good only until the pop-up is closed or replaced.
const TClickHoverForm* ClickHoverForm() { return g_clickHover.form.get(); }

void ShowEventManager(plat::WindowHandle owner) { EventManagerShow(owner); }
void CloseEventManager() { EventManagerClose(); }
void RefreshEventManager(TOfflineEvent* event) { EventManagerRefresh(event); }
void RefreshEventManagerLater() { EventManagerRefreshLater(); }
