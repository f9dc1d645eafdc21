/*
 * Describes a dialog with a list of file sections and a row of buttons acting on it, as constants
 * handed out by NavigateTemplate().
 */
#include "resources/SectionTemplates.h"

#include "platform/core/Seams.h"
#include "resources/NavigateControls.h"

#include <array>

namespace res {
namespace {

using plat::ControlKind;
using plat::ControlTemplate;

// "Select" carries plat::IDOK, so choosing a section is the dialog's ordinary OK. The buttons are
// 50 wide and start 62 apart (8, 70, 132, 194, 256); the last ends at 306, just inside the list's
// right edge at 308.
constexpr auto Controls = std::to_array<ControlTemplate>({
    {plat::NoControlId, ControlKind::Static, 8, 6, 300, 18,
     "Select a section of the file to display. Change the start time of a section, or delete a section."},
    {SectionListId, ControlKind::ListBox, 8, 26, 300, 120, ""},
    {plat::IDOK, ControlKind::DefaultButton, 8, 152, 50, 14, "Select"},
    {plat::IDCANCEL, ControlKind::Button, 70, 152, 50, 14, "Cancel"},
    {ChangeTimeId, ControlKind::Button, 132, 152, 50, 14, "Change Time"},
    {DeleteSectionId, ControlKind::Button, 194, 152, 50, 14, "Delete"},
    {SectionHelpId, ControlKind::Button, 256, 152, 50, 14, "Help"},
});

constexpr plat::DialogTemplate Template{"NAVIGATE", "Select file section", 316, 174, "", 8, Controls};

} // namespace

const plat::DialogTemplate& NavigateTemplate() { return Template; }

} // namespace res
