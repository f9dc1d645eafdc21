// The dialog "Manual Tracking": the tracking mode (none, tracked clicks
// sent to the logging program, or plotted on the map with the GPS polled
// every so many seconds) and the NMEA server program that delivers the
// fixes. OK saves TrackingParams to the defaults file and hands the
// program's path back; the caller writes it when it changed.
//
// The interval is read whole and counts only with "Plot Tracked Clicks":
// 0, more than 9999 or no number keeps the dialog open, says why and puts
// the focus on the interval.
//
// Threads: GUI thread only.
#pragma once
#include "platform/ui/Dialog.h"
#include "resources/TrackerOptionsControls.h"

#include <string>

class TrackerOptions : public plat::Dialog {
public:
    TrackerOptions(plat::WindowHandle parent, std::string& serverPath);

    void setupWindow() override;
    bool canClose() override;
    void CmTrackingMode();
    void CmBrowse();
    void CmHelp();

    using enum res::tracker_options::Control;

private:
    std::string& serverPath_;
};

// Runs the dialog on the NMEA server path; true on OK.
bool RunTrackerOptions(plat::WindowHandle parent, std::string& serverPath);
