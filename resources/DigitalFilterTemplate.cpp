#include "resources/DetectionSettingsTemplates.h"

#include <array>

namespace res {
namespace {

using plat::ControlKind;
using plat::ControlTemplate;

constexpr auto Controls = std::to_array<ControlTemplate>({
    {1311, ControlKind::GroupBox, 6, 4, 150, 150, "Filter Settings"},
    {1300, ControlKind::DropDownList, 12, 16, 100, 60, ""},
    {plat::NoControlId, ControlKind::Static, 60, 34, 90, 10, "Cut off Frequencies"},
    {1303, ControlKind::RadioButton, 12, 48, 50, 10, "High Pass", plat::CsGroup},
    {1302, ControlKind::RadioButton, 12, 62, 50, 10, "Band Pass"},
    {1301, ControlKind::RadioButton, 12, 76, 50, 10, "Low Pass"},
    {1304, ControlKind::Edit, 70, 46, 50, 12, ""},
    {1305, ControlKind::Edit, 70, 74, 50, 12, ""},
    {plat::NoControlId, ControlKind::Static, 12, 96, 56, 10, "Filter order"},
    {1307, ControlKind::Edit, 90, 94, 40, 12, ""},
    {plat::NoControlId, ControlKind::Static, 12, 114, 76, 10, "Passband ripple (dB)"},
    {1306, ControlKind::Edit, 90, 112, 40, 12, ""},
    {1309, ControlKind::Button, 12, 134, 60, 14, "Plot Now"},
    {1313, ControlKind::CheckBox, 170, 8, 60, 10, "Show Grid"},
    {1314, ControlKind::CheckBox, 170, 22, 60, 10, "Show Phase"},
    {1310, ControlKind::CheckBox, 240, 8, 90, 10, "Log frequency scale"},
    {plat::NoControlId, ControlKind::Static, 340, 8, 80, 10, "Gain Range (dB)"},
    {1312, ControlKind::Edit, 424, 6, 40, 12, ""},
    {plat::NoControlId, ControlKind::Static, 340, 24, 80, 10, "Start Frequency (Hz)"},
    {1315, ControlKind::Edit, 424, 22, 40, 12, ""},
    {1, ControlKind::DefaultButton, 170, 284, 50, 14, "OK"},
    {2, ControlKind::Button, 236, 284, 50, 14, "Cancel"},
});

constexpr plat::DialogTemplate Template{"DIGITALFILTER", "Digital Filter", 529, 305, "", 8, Controls};

} // namespace

const plat::DialogTemplate& DigitalFilterTemplate() { return Template; }

} // namespace res
