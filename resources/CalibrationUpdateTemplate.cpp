/*
 * Lays out a dialog as constant data: a choice of three radio buttons, a read-only explanation
 * beside it, and OK and Cancel below. CsGroup on the first radio button opens the group the other
 * two belong to, so it has to stay on whichever comes first.
 */
#include "resources/EventDatabaseTemplates.h"

#include "platform/core/Seams.h"
#include "resources/CalibrationUpdateControls.h"

#include <array>

namespace res {
namespace {

using enum calibration_update::Control;
using plat::ControlKind;
using plat::ControlTemplate;
constexpr int None = plat::NoControlId;

// The explanation is written as two adjacent literals, which the language joins into one; a comma
// between them would turn the second into the next field.
constexpr auto Controls = std::to_array<ControlTemplate>({
    {None, ControlKind::GroupBox, 6, 4, 140, 56, "Files / sections to update"},
    {update_secion, ControlKind::RadioButton, 14, 16, 126, 10, "Current section only", plat::CsGroup},
    {update_file, ControlKind::RadioButton, 14, 30, 126, 10, "All sections in this file"},
    {update_directory, ControlKind::RadioButton, 14, 44, 126, 10, "All files in current directory"},
    {explanation, ControlKind::Edit, 152, 6, 180, 58,
     "Bearing and amplitude values stored in\nthe database must be recaluclated\nwhenever the hydrophone separation "
     "or\nhydrophone calibration values are\nchanged.",
     plat::CsReadOnly | plat::CsMultiline},
    {plat::IDOK, ControlKind::DefaultButton, 218, 70, 54, 14, "OK"},
    {plat::IDCANCEL, ControlKind::Button, 278, 70, 54, 14, "Cancel"},
});

constexpr plat::DialogTemplate Template{"TCalibrationUpdate", "Database Data Calibration", 338, 90, "", 8, Controls};

} // namespace

const plat::DialogTemplate& CalibrationUpdateTemplate() { return Template; }

} // namespace res
