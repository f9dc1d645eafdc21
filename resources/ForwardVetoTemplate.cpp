#include "resources/DetectionSettingsTemplates.h"

#include <array>

namespace res {
namespace {

using plat::ControlKind;
using plat::ControlTemplate;

constexpr auto Controls = std::to_array<ControlTemplate>({
    {1092, ControlKind::RadioButton, 10, 10, 120, 10, "Off"},
    {1090, ControlKind::RadioButton, 10, 24, 120, 10, "Remove click"},
    {1093, ControlKind::RadioButton, 10, 38, 120, 10, "Re-calculate bearing"},
    {plat::NoControlId, ControlKind::Static, 10, 60, 50, 10, "&Veto angle"},
    {1091, ControlKind::Edit, 64, 58, 40, 12, ""},
});

constexpr plat::DialogTemplate Template{"TrigVetos", "Forward Veto", 230, 100, "", 8, Controls};

} // namespace

const plat::DialogTemplate& ForwardVetoTemplate() { return Template; }

} // namespace res
