#include "resources/TextOutputTemplates.h"

#include <array>

namespace res {
namespace {

using plat::ControlKind;
using plat::ControlTemplate;

constexpr auto Controls = std::to_array<ControlTemplate>({
    {1220, ControlKind::RadioButton, 10, 10, 130, 10, "All Files in Current Directory", plat::CsGroup},
    {1222, ControlKind::RadioButton, 10, 24, 130, 10, "All sections in file"},
    {1221, ControlKind::RadioButton, 10, 38, 130, 10, "This Section Only"},
    {1223, ControlKind::RadioButton, 10, 52, 130, 10, "Selected secions"},
    {plat::NoControlId, ControlKind::Static, 22, 70, 22, 8, "First"},
    {1224, ControlKind::Edit, 46, 68, 26, 12, ""},
    {plat::NoControlId, ControlKind::Static, 84, 70, 20, 8, "Last"},
    {1225, ControlKind::Edit, 106, 68, 26, 12, ""},
    {1, ControlKind::DefaultButton, 152, 8, 50, 14, "OK"},
    {2, ControlKind::Button, 152, 26, 50, 14, "Cancel"},
    {1215, ControlKind::Button, 152, 44, 50, 14, "Help"},
});

constexpr plat::DialogTemplate Template{"CARTWHEELS", "Cartwheels Output Options...", 212, 90, "", 8, Controls};

} // namespace

const plat::DialogTemplate& CartwheelsTemplate() { return Template; }

} // namespace res
