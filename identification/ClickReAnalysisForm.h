// The form "Individual Click Analysis": chooses the jobs (bearing,
// amplitude, click type, the section's effort rows) and the data (the
// marked area, the current section, the open file or a folder of click
// files) and runs the re-analysis (ClickReAnalysisRun.h) inside its "Run
// Now" handler, showing the progress over the clicks and over the sections
// or files. "Cancel" during a run asks it to stop; the form closes with OK
// after a run that finished uncancelled. After every run the user is told
// what it did (ClickReAnalysisRun::Report), also when nothing changed.
//
// "Run Now" does nothing but beep while the program is busy (detecting or
// playing): the run lets messages through, and new clicks would delete the
// clicks it walks. The job choices are kept for the run of the program
// (g_ReAnalysisJobs), the data choice in g_ClickIdSettings.
//
// Threads: GUI thread only.
#pragma once
#include "session/ClickReAnalysisRun.h"
#include "platform/ui/Dialog.h"
#include "resources/ClickReAnalysisControls.h"

extern ReAnalysisJobs g_ReAnalysisJobs;

class TClickReAnalysis : public plat::Dialog, public ReAnalysisHost {
public:
    explicit TClickReAnalysis(plat::WindowHandle owner);

    void setupWindow() override { FormCreate(); }
    bool canClose() override { return !running_; }

    void FormCreate();
    void EnableControls();
    void runButtonClick();
    void closeButtonClick();
    void SpeciesIdSettingsClick();
    void filtersButtonClick();
    void dirSelectClick();
    ReAnalysisScope GetDataSelection() const;
    bool Run();

    // ReAnalysisHost.
    bool Running() const override { return running_; }
    void SetClickRange(int maximum) override;
    int ClickMaximum() const override;
    void SetClickPosition(int position) override;
    void SetSpanRange(int maximum) override;
    void SetSpanPosition(int position) override;
    void Pump() override;
    void Refuse(const std::string& message) override;

    using enum res::click_reanalysis::Control;

private:
    bool running_ = false;
};
