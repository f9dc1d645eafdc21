#include "resources/MapTemplates.h"

#include <array>

namespace res {
namespace {

using plat::ControlKind;
using plat::ControlTemplate;
constexpr int None = plat::NoControlId;

constexpr auto Controls = std::to_array<ControlTemplate>({
    {None, ControlKind::GroupBox, 6, 4, 212, 64, "Manual Tracking Mode"},
    {1240, ControlKind::RadioButton, 14, 16, 180, 10, "No Tracking", plat::CsGroup},
    {1241, ControlKind::RadioButton, 14, 30, 180, 10, "Send Tracked Clicks to Quorvex"},
    {1242, ControlKind::RadioButton, 14, 44, 100, 10, "Plot Tracked Clicks"},
    {None, ControlKind::Static, 118, 45, 44, 10, "Update every"},
    {1243, ControlKind::Edit, 164, 43, 20, 12, "", plat::CsNumber},
    {None, ControlKind::Static, 186, 45, 30, 10, "seconds"},
    {None, ControlKind::GroupBox, 6, 72, 212, 36, "Location of NMEA server programme"},
    {1244, ControlKind::Edit, 14, 86, 148, 12, ""},
    {1245, ControlKind::Button, 166, 85, 44, 14, "Browse"},
    {1, ControlKind::DefaultButton, 6, 116, 54, 14, "OK"},
    {2, ControlKind::Button, 78, 116, 54, 14, "Cancel"},
    {1215, ControlKind::Button, 164, 116, 54, 14, "Help"},
});

constexpr plat::DialogTemplate Template{"TRACKEROPTIONS", "Manual Tracking", 224, 136, "", 8, Controls};

} // namespace

const plat::DialogTemplate& TrackerOptionsTemplate() { return Template; }

} // namespace res
