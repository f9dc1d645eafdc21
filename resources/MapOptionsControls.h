// The control ids of the "Map Options" form (template TPlotOptions), named once
// for the template and the form.
//
// Threads: constants.
#pragma once

namespace res::map_options {

enum Control : int {
    edit_zoom = 101,
    extraMinutes = 102,
    extraClicks = 103,
    measureMetric = 104,
    measureMiles = 105,
};

} // namespace res::map_options
