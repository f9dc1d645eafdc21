// The sheet "Online Identification" (command 86): the pages "Histogram"
// (switches, histogram geometry, half-life, entries per click),
// "Thresholds" (peak and background windows, levels above background) and
// "Species Id" (interval ranges and click counts of the two classes) over
// AutoIdParams. The sheet has no Apply button: OK checks and saves every
// page that was shown. The new settings take effect at the next start of
// identification; the window is shown or hidden at once.
//
// Threads: GUI thread only.
#pragma once
#include "identification/AutoIdPage.h"

class AutoHistDialog : public AutoIdPage {
public:
    explicit AutoHistDialog(plat::WindowHandle owner);
    void setupWindow() override;
    void buttonClicked(int id) override;
    void CmEnableControls() { EnableControls(); }

protected:
    // The switch is taken over at once, even when a rule fails later.
    bool Active() override;
    void TakeChecks(AutoIdParams& copy) const override;
    bool LogAxis() const override;
    void EnableControls() override;
};

class AutoThreshDialog : public AutoIdPage {
public:
    explicit AutoThreshDialog(plat::WindowHandle owner);
};

class AutoDecisionDialog : public AutoIdPage {
public:
    explicit AutoDecisionDialog(plat::WindowHandle owner);
};

// Runs the sheet over the window (busy: nothing), then shows or hides the
// identification window as its setting now says.
void CmOnlineIdentification(plat::WindowHandle owner);
