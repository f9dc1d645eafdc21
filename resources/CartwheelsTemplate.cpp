/*
 * Lays out a dialog as constant data: four radio buttons that form one choice, two edits for a
 * range below them, and three push buttons in a column. That column starts at 152, right of all
 * the fields, so TabOrder visits it after them although OK stands highest.
 */
#include "resources/TextOutputTemplates.h"

#include "platform/core/Seams.h"
#include "resources/CartwheelsControls.h"

#include <array>

namespace res {
namespace {

using enum cartwheels::Control;
using plat::ControlKind;
using plat::ControlTemplate;

// The rows do not follow the ids: the second button is AllSections, 1222, and the third
// ThisSection, 1221. Tell the choice by id, not by position.
constexpr auto Controls = std::to_array<ControlTemplate>({
    {AllFiles, ControlKind::RadioButton, 10, 10, 130, 10, "All Files in Current Directory", plat::CsGroup},
    {AllSections, ControlKind::RadioButton, 10, 24, 130, 10, "All sections in file"},
    {ThisSection, ControlKind::RadioButton, 10, 38, 130, 10, "This Section Only"},
    {SelectedSections, ControlKind::RadioButton, 10, 52, 130, 10, "Selected secions"},
    {plat::NoControlId, ControlKind::Static, 22, 70, 22, 8, "First"},
    {First, ControlKind::Edit, 46, 68, 26, 12, ""},
    {plat::NoControlId, ControlKind::Static, 84, 70, 20, 8, "Last"},
    {Last, ControlKind::Edit, 106, 68, 26, 12, ""},
    {plat::IDOK, ControlKind::DefaultButton, 152, 8, 50, 14, "OK"},
    {plat::IDCANCEL, ControlKind::Button, 152, 26, 50, 14, "Cancel"},
    {Help, ControlKind::Button, 152, 44, 50, 14, "Help"},
});

constexpr plat::DialogTemplate Template{"CARTWHEELS", "Cartwheels Output Options...", 212, 90, "", 8, Controls};

} // namespace

const plat::DialogTemplate& CartwheelsTemplate() { return Template; }

} // namespace res
