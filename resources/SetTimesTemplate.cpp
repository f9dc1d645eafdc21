#include "resources/SectionTemplates.h"

#include <array>

namespace res {
namespace {

using plat::ControlKind;
using plat::ControlTemplate;

constexpr auto Controls = std::to_array<ControlTemplate>({
    {plat::NoControlId, ControlKind::GroupBox, 6, 4, 200, 40, "Start of the first section"},
    {plat::NoControlId, ControlKind::Static, 12, 14, 30, 10, "Year"},
    {1122, ControlKind::Edit, 12, 26, 30, 12, "", plat::CsNumber},
    {plat::NoControlId, ControlKind::Static, 48, 14, 30, 10, "Month"},
    {1121, ControlKind::Edit, 48, 26, 22, 12, "", plat::CsNumber},
    {plat::NoControlId, ControlKind::Static, 78, 14, 30, 10, "Day"},
    {1120, ControlKind::Edit, 78, 26, 22, 12, "", plat::CsNumber},
    {plat::NoControlId, ControlKind::Static, 116, 14, 30, 10, "Hour"},
    {1123, ControlKind::Edit, 116, 26, 22, 12, "", plat::CsNumber},
    {plat::NoControlId, ControlKind::Static, 146, 14, 30, 10, "Minute"},
    {1124, ControlKind::Edit, 146, 26, 22, 12, "", plat::CsNumber},
    {plat::NoControlId, ControlKind::Static, 176, 14, 30, 10, "Second"},
    {1125, ControlKind::Edit, 176, 26, 22, 12, "", plat::CsNumber},
    {plat::NoControlId, ControlKind::GroupBox, 6, 48, 200, 40, "Increment between sections"},
    {plat::NoControlId, ControlKind::Static, 12, 58, 30, 10, "Hours"},
    {1126, ControlKind::Edit, 12, 70, 22, 12, "", plat::CsNumber},
    {plat::NoControlId, ControlKind::Static, 48, 58, 30, 10, "Minutes"},
    {1127, ControlKind::Edit, 48, 70, 22, 12, "", plat::CsNumber},
    {plat::NoControlId, ControlKind::Static, 84, 58, 30, 10, "Seconds"},
    {1128, ControlKind::Edit, 84, 70, 22, 12, "", plat::CsNumber},
    {1, ControlKind::DefaultButton, 10, 96, 50, 14, "OK"},
    {2, ControlKind::Button, 78, 96, 50, 14, "Cancel"},
    {1215, ControlKind::Button, 146, 96, 50, 14, "Help"},
});

constexpr plat::DialogTemplate Template{"SETTIMES", "Change Section Times", 212, 118, "", 8, Controls};

} // namespace

const plat::DialogTemplate& SetTimesTemplate() { return Template; }

} // namespace res
