/*
 * Lays out the form as constant data: the scheme and a function name on top, the list below them
 * with its buttons in a column on the right, and Ok and Cancel at the bottom. The function name is
 * read-only, so the user cannot type it.
 */
#include "resources/ClickIdTemplates.h"

#include "platform/core/Seams.h"
#include "resources/ClickIdentificationControls.h"

#include <array>

namespace res {
namespace {

using enum click_identification::Control;
using plat::ControlKind;
using plat::ControlTemplate;
constexpr int None = plat::NoControlId;

// The drop-down's height of 60 reaches from 24 to 84, across the rows at 42 and 62. Windows dialog
// templates count the opened list in that height, so it need not mean that the closed control
// covers them.
constexpr auto Controls = std::to_array<ControlTemplate>({
    {runRealTime, ControlKind::CheckBox, 8, 8, 180, 10, "Run during real time click detection"},
    {None, ControlKind::Static, 8, 26, 80, 10, "Identification Scheme"},
    {idScheme, ControlKind::DropDownList, 90, 24, 130, 60, ""},
    {None, ControlKind::Static, 8, 44, 80, 10, "Matlab Function"},
    {matlabFunction, ControlKind::Edit, 90, 42, 130, 12, "", plat::CsReadOnly},
    {matlabBrowse, ControlKind::Button, 226, 41, 44, 14, "Browse"},
    {SpeciesList, ControlKind::ListView, 8, 62, 212, 120, ""},
    {newButton, ControlKind::Button, 226, 62, 44, 14, "New"},
    {editButton, ControlKind::Button, 226, 80, 44, 14, "Edit"},
    {deleteButton, ControlKind::Button, 226, 98, 44, 14, "Delete"},
    {upButton, ControlKind::Button, 226, 130, 44, 14, "Up"},
    {downButton, ControlKind::Button, 226, 148, 44, 14, "Down"},
    {plat::IDOK, ControlKind::DefaultButton, 160, 190, 52, 14, "Ok"},
    {plat::IDCANCEL, ControlKind::Button, 218, 190, 52, 14, "Cancel"},
});

// The right column ends at 226 + 44 = 270, as Cancel does at 218 + 52, which leaves a margin of 8.
constexpr plat::DialogTemplate Template{"TClickIdentification", "Individual Click Identificiation", 278, 210, "", 8,
                                        Controls};

} // namespace

const plat::DialogTemplate& ClickIdentificationTemplate() { return Template; }

} // namespace res
