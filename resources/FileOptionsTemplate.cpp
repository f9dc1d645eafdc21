/*
 * Describes a page of two labelled edits and two check boxes as constant data returned by
 * reference.
 */
#include "resources/FileOptionTemplates.h"

#include "resources/FileOptionsControls.h"

#include <array>

namespace res {
namespace {

using plat::ControlKind;
using plat::ControlTemplate;

// Rows are 20 apart, and each edit starts 2 above its label so that the texts line up.
constexpr auto Controls = std::to_array<ControlTemplate>({
    {plat::NoControlId, ControlKind::Static, 10, 10, 60, 10, "File Initials"},
    {InitialsField, ControlKind::Edit, 80, 8, 30, 12, ""},
    {TimeInNameCheck, ControlKind::CheckBox, 130, 10, 100, 10, "Use Time in File Name"},
    {plat::NoControlId, ControlKind::Static, 10, 30, 60, 10, "Directory Name"},
    {FolderField, ControlKind::Edit, 80, 28, 150, 12, ""},
    {NoGroupingCheck, ControlKind::CheckBox, 10, 50, 220, 10, "Suppress channel grouping during analysis"},
});

// The three rows end at the same x, 10 short of the width: 130 + 100, 80 + 150 and 10 + 220 each
// give 230.
constexpr plat::DialogTemplate Template{"FileOptions", "File Options", 240, 70, "", 8, Controls};

} // namespace

const plat::DialogTemplate& FileOptionsTemplate() { return Template; }

} // namespace res
