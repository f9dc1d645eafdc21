// The control ids of the "Individual Click Identificiation" form (template
// TClickIdentification), named once for the template and the form.
//
// Threads: constants.
#pragma once

namespace res::click_identification {

enum Control : int {
    runRealTime = 201,
    idScheme = 202,
    matlabFunction = 203,
    matlabBrowse = 204,
    SpeciesList = 205,
    newButton = 206,
    editButton = 207,
    deleteButton = 208,
    upButton = 209,
    downButton = 210,
};

} // namespace res::click_identification
