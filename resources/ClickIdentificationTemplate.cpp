#include "resources/ClickIdTemplates.h"

#include <array>

namespace res {
namespace {

using plat::ControlKind;
using plat::ControlTemplate;
constexpr int None = plat::NoControlId;

constexpr auto Controls = std::to_array<ControlTemplate>({
    {201, ControlKind::CheckBox, 8, 8, 180, 10, "Run during real time click detection"},
    {None, ControlKind::Static, 8, 26, 80, 10, "Identification Scheme"},
    {202, ControlKind::DropDownList, 90, 24, 130, 60, ""},
    {None, ControlKind::Static, 8, 44, 80, 10, "Matlab Function"},
    {203, ControlKind::Edit, 90, 42, 130, 12, "", plat::CsReadOnly},
    {204, ControlKind::Button, 226, 41, 44, 14, "Browse"},
    {205, ControlKind::ListView, 8, 62, 212, 120, ""},
    {206, ControlKind::Button, 226, 62, 44, 14, "New"},
    {207, ControlKind::Button, 226, 80, 44, 14, "Edit"},
    {208, ControlKind::Button, 226, 98, 44, 14, "Delete"},
    {209, ControlKind::Button, 226, 130, 44, 14, "Up"},
    {210, ControlKind::Button, 226, 148, 44, 14, "Down"},
    {1, ControlKind::DefaultButton, 160, 190, 52, 14, "Ok"},
    {2, ControlKind::Button, 218, 190, 52, 14, "Cancel"},
});

constexpr plat::DialogTemplate Template{"TClickIdentification", "Individual Click Identificiation", 278, 210, "", 8,
                                        Controls};

} // namespace

const plat::DialogTemplate& ClickIdentificationTemplate() { return Template; }

} // namespace res
