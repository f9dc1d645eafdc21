// The control ids of the "Cartwheels Output Options..." dialog (template
// CARTWHEELS), named once for the template and the dialog.
//
// Threads: constants.
#pragma once

namespace res::cartwheels {

enum Control : int {
    AllFiles = 1220,
    ThisSection = 1221,
    AllSections = 1222,
    SelectedSections = 1223,
    First = 1224,
    Last = 1225,
    Help = 1215,
};

} // namespace res::cartwheels
