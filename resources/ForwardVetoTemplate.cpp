/*
 * Describes a page of three radio buttons and an angle edit as constant data, handed out by
 * ForwardVetoTemplate().
 */
#include "resources/DetectionSettingsTemplates.h"

#include "resources/ForwardVetoControls.h"

#include <array>

namespace res {
namespace {

using plat::ControlKind;
using plat::ControlTemplate;

// The ids do not follow the rows: from the top they run 1092, 1090, 1093. The chosen option must
// be found by comparing ids, not by subtracting the first one.
constexpr auto Controls = std::to_array<ControlTemplate>({
    {IdcVetoOff, ControlKind::RadioButton, 10, 10, 120, 10, "Off"},
    {IdcVetoRemove, ControlKind::RadioButton, 10, 24, 120, 10, "Remove click"},
    {IdcVetoRecalculate, ControlKind::RadioButton, 10, 38, 120, 10, "Re-calculate bearing"},
    {plat::NoControlId, ControlKind::Static, 10, 60, 50, 10, "&Veto angle"},
    {IdcVetoAngle, ControlKind::Edit, 64, 58, 40, 12, ""},
});

constexpr plat::DialogTemplate Template{"TrigVetos", "Forward Veto", 230, 100, "", 8, Controls};

} // namespace

const plat::DialogTemplate& ForwardVetoTemplate() { return Template; }

} // namespace res
