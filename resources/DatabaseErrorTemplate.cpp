/*
 * Describes a warning form as constant data: a read-only message field, empty in the template,
 * above a row of four buttons.
 */
#include "resources/EventDatabaseTemplates.h"

#include "resources/DatabaseErrorControls.h"

#include <array>

namespace res {
namespace {

using enum database_error::Control;
using plat::ControlKind;
using plat::ControlTemplate;

// repair and cancel have the ids 1 and 2, the values of IDOK and IDCANCEL in Windows.
constexpr auto Controls = std::to_array<ControlTemplate>({
    {error_message, ControlKind::Edit, 6, 6, 248, 40, "", plat::CsReadOnly | plat::CsMultiline},
    {repair, ControlKind::DefaultButton, 6, 52, 56, 14, "Repair"},
    {repair_all, ControlKind::Button, 70, 52, 56, 14, "Repair All"},
    {skip, ControlKind::Button, 134, 52, 56, 14, "Skip"},
    {cancel, ControlKind::Button, 198, 52, 56, 14, "Cancel"},
});

// Buttons 56 wide at steps of 64 end at 198 + 56 = 254, which leaves a margin of 6.
constexpr plat::DialogTemplate Template{"TDatabaseError", "Database Inconsistency Warning ...", 260, 72, "", 8,
                                        Controls};

} // namespace

const plat::DialogTemplate& DatabaseErrorTemplate() { return Template; }

} // namespace res
