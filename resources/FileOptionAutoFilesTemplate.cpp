/*
 * Describes a page of two check boxes and an edit for hours as constant data returned by
 * reference.
 */
#include "resources/FileOptionTemplates.h"

#include "resources/FileOptionAutoFilesControls.h"

#include <array>

namespace res {
namespace {

using plat::ControlKind;
using plat::ControlTemplate;

// The first row reads as one sentence across three controls: the check box up to x 170, the edit
// from 172 to 202, then "hours" at 206. Moving one means moving the others.
constexpr auto Controls = std::to_array<ControlTemplate>({
    {AutoNewFileCheck, ControlKind::CheckBox, 10, 10, 160, 10, "Automatically start a new file every..."},
    {HoursField, ControlKind::Edit, 172, 8, 30, 12, ""},
    {plat::NoControlId, ControlKind::Static, 206, 10, 30, 10, "hours"},
    {OneFileOnlyCheck, ControlKind::CheckBox, 10, 30, 160, 10, "Make one file only, then Stop !"},
    {plat::NoControlId, ControlKind::Static, 10, 50, 220, 10, "(good for analysing tapes when you're not there !)"},
});

constexpr plat::DialogTemplate Template{"AutoFiles", "New File Options", 240, 70, "", 8, Controls};

} // namespace

const plat::DialogTemplate& AutoFilesTemplate() { return Template; }

} // namespace res
