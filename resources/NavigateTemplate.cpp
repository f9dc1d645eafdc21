#include "resources/SectionTemplates.h"

#include <array>

namespace res {
namespace {

using plat::ControlKind;
using plat::ControlTemplate;

constexpr auto Controls = std::to_array<ControlTemplate>({
    {plat::NoControlId, ControlKind::Static, 8, 6, 300, 18,
     "Select a section of the file to display. Change the start time of a section, or delete a section."},
    {1232, ControlKind::ListBox, 8, 26, 300, 120, ""},
    {1, ControlKind::DefaultButton, 8, 152, 50, 14, "Select"},
    {2, ControlKind::Button, 70, 152, 50, 14, "Cancel"},
    {1214, ControlKind::Button, 132, 152, 50, 14, "Change Time"},
    {1213, ControlKind::Button, 194, 152, 50, 14, "Delete"},
    {1215, ControlKind::Button, 256, 152, 50, 14, "Help"},
});

constexpr plat::DialogTemplate Template{"NAVIGATE", "Select file section", 316, 174, "", 8, Controls};

} // namespace

const plat::DialogTemplate& NavigateTemplate() { return Template; }

} // namespace res
