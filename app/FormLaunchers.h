// The launchers of the program's forms: plain functions through which
// window code opens each form. A modal launcher runs its form parented to
// the calling window and gives true exactly when the form closed with OK;
// the modeless ones show their form and return.
//
// The forms themselves live with the displays, the identification and the
// events; each launcher makes its form, shows it and gives its answer.
//
// Threads: GUI thread only.
#pragma once
#include "platform/core/Message.h"

#include <cstdint>
#include <optional>

class OldClick;
class TOfflineEvent;
class TClickHoverForm;

// Modal forms: true when closed with OK.
bool RunDisplayOptionsForm(plat::WindowHandle owner);      // "Display Options"
bool RunStorageOptionsForm(plat::WindowHandle owner);      // "Storage Options"
// "Label Click(s)": the event and the flag word the form opens with; on OK
// they are what the operator chose (the event may become none). Without a
// flag word (null) the form leaves the flags alone.
bool RunLabelClicksForm(plat::WindowHandle owner, TOfflineEvent*& event, std::uint16_t* flags);
bool RunOutputOptionsForm(plat::WindowHandle owner);       // "Text File Output"
bool RunPlotOptionsForm(plat::WindowHandle owner);         // "Map Options"
bool RunCalibrationUpdateForm(plat::WindowHandle owner);   // "Database Data Calibration"
bool RunCheckDataBaseForm(plat::WindowHandle owner);       // "Check Database"
// On OK the click-identification settings are saved.
bool RunClickIdentificationForm(plat::WindowHandle owner);
bool RunClickReAnalysisForm(plat::WindowHandle owner);     // "Individual Click Analysis"
bool RunWavFileLocationForm(plat::WindowHandle owner);     // "Wav File Location"

// Modeless forms.
// The information on one click, 5 pixels right of and below (x, y); any
// earlier pop-up is closed first.
bool ShowClickHover(OldClick* click, int x, int y);
void CloseClickHover();
// The pop-up shown, if any.
const TClickHoverForm* ClickHoverForm();
// Where the click pop-up stands (its top-left corner), if one is shown.
struct ClickHoverPlace {
    const OldClick* click;
    int x, y;
};
std::optional<ClickHoverPlace> ClickHoverShown();

// "Bulk Sound File Analysis", sending its requests to target: one form for
// the program, shown again as it was left when it exists.
bool ShowBulkSoundFilesForm(plat::WindowHandle owner, plat::WindowHandle target);
void CloseBulkSoundFilesForm();

// The event manager (modeless, inside the owner: the main window's client).
void ShowEventManager(plat::WindowHandle owner);
void CloseEventManager();
// After the clicks of the event were labelled.
void RefreshEventManager(TOfflineEvent* event);
// Events changed: the manager follows at its next turn.
void RefreshEventManagerLater();
