#include "resources/EventDatabaseTemplates.h"

#include <array>

namespace res {
namespace {

using plat::ControlKind;
using plat::ControlTemplate;
constexpr int None = plat::NoControlId;

constexpr auto Controls = std::to_array<ControlTemplate>({
    {None, ControlKind::GroupBox, 6, 4, 140, 56, "Files / sections to update"},
    {101, ControlKind::RadioButton, 14, 16, 126, 10, "Current section only", plat::CsGroup},
    {102, ControlKind::RadioButton, 14, 30, 126, 10, "All sections in this file"},
    {103, ControlKind::RadioButton, 14, 44, 126, 10, "All files in current directory"},
    {104, ControlKind::Edit, 152, 6, 180, 58,
     "Bearing and amplitude values stored in\nthe database must be recaluclated\nwhenever the hydrophone separation "
     "or\nhydrophone calibration values are\nchanged.",
     plat::CsReadOnly | plat::CsMultiline},
    {1, ControlKind::DefaultButton, 218, 70, 54, 14, "OK"},
    {2, ControlKind::Button, 278, 70, 54, 14, "Cancel"},
});

constexpr plat::DialogTemplate Template{"TCalibrationUpdate", "Database Data Calibration", 338, 90, "", 8, Controls};

} // namespace

const plat::DialogTemplate& CalibrationUpdateTemplate() { return Template; }

} // namespace res
