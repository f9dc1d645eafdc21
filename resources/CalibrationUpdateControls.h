// The control ids of the "Database Data Calibration" form (template
// TCalibrationUpdate), named once for the template and the form.
//
// Threads: constants.
#pragma once

namespace res::calibration_update {

enum Control : int {
    update_secion = 101,
    update_file = 102,
    update_directory = 103,
    explanation = 104,   // the read-only text beside the choice
};

} // namespace res::calibration_update
