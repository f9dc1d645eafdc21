// What the trigger windows ask of the main window: the detection settings
// sheet (a double click on either window) and the news that thresholds
// changed (the end of a drag).
//
// Threads: GUI thread only.
#pragma once

// The detection settings sheet, as the main window's "&Analysis
// Parameters..." command opens it; nothing while the program is busy when
// unlessBusy is set, nor when there is no main window.
void OpenDetectionSettingsSheet(bool unlessBusy);
// AnalMsgStatus code 15 (lParam 0) to the main window.
void PostThresholdsChanged();
