#include "resources/EventFormTemplates.h"

#include <array>

namespace res {
namespace {

using plat::ControlKind;
using plat::ControlTemplate;
constexpr int None = plat::NoControlId;

// Control ids stand for the form's published controls, in declaration order.
constexpr auto Controls = std::to_array<ControlTemplate>({
    {101, ControlKind::ListView, 6, 6, 388, 122, "", plat::CsGridLines | plat::CsShowSelAlways},
    {109, ControlKind::Static, 6, 133, 180, 9, "Internal .clk file storage", plat::CsBold},
    {102, ControlKind::Button, 6, 146, 60, 14, "New Event"},
    {115, ControlKind::Button, 6, 146, 60, 14, "Edit Event"},
    {116, ControlKind::Button, 72, 146, 60, 14, "Delete Event"},
    {107, ControlKind::RadioButton, 6, 166, 110, 10, "Not part of any event", plat::CsGroup},
    {108, ControlKind::RadioButton, 6, 178, 110, 10, "any event", plat::CsHidden},
    {103, ControlKind::CheckBox, 140, 146, 50, 10, "Echo(s)"},
    {104, ControlKind::CheckBox, 140, 158, 50, 10, "Creak"},
    {105, ControlKind::CheckBox, 140, 170, 50, 10, "Clang"},
    {106, ControlKind::CheckBox, 140, 182, 50, 10, "Slow"},
    {None, ControlKind::GroupBox, 196, 134, 136, 66, "Time Period"},
    {110, ControlKind::RadioButton, 204, 146, 70, 10, "All Events", plat::CsGroup},
    {111, ControlKind::RadioButton, 204, 158, 70, 10, "This File Only"},
    {112, ControlKind::RadioButton, 204, 170, 80, 10, "This Section Only"},
    {113, ControlKind::RadioButton, 204, 183, 36, 10, "Within"},
    {114, ControlKind::Edit, 242, 182, 34, 12, "60", plat::CsRight},
    {None, ControlKind::Static, 280, 184, 40, 9, "Minutes"},
    {1, ControlKind::DefaultButton, 340, 140, 54, 14, "Ok"},
    {2, ControlKind::Button, 340, 158, 54, 14, "Cancel"},
});

constexpr plat::DialogTemplate Template{"TLabelClicks", "Label Click(s)", 400, 206, "", 8, Controls};

} // namespace

const plat::DialogTemplate& LabelClicksTemplate() { return Template; }

} // namespace res
