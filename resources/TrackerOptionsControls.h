// The control ids of the "Manual Tracking" dialog (template TRACKEROPTIONS),
// named once for the template and the dialog.
//
// Threads: constants.
#pragma once

namespace res::tracker_options {

enum Control : int {
    NoTracking = 1240,
    SendTracked = 1241,
    PlotTracked = 1242,
    Interval = 1243,
    ServerPath = 1244,
    Browse = 1245,
    Help = 1215,
};

} // namespace res::tracker_options
