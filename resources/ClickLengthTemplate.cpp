/*
 * Describes a page of three labelled edit fields as constant data, handed out by reference through
 * one accessor.
 */
#include "resources/DetectionSettingsTemplates.h"

#include "resources/ClickLengthControls.h"

#include <array>

namespace res {
namespace {

using plat::ControlKind;
using plat::ControlTemplate;

// By Windows convention the letter after & in a label moves the focus to the next control that can
// take it, so each label must stay directly before its edit.
constexpr auto Controls = std::to_array<ControlTemplate>({
    {plat::NoControlId, ControlKind::Static, 10, 10, 60, 10, "&Presample"},
    {IdcPresample, ControlKind::Edit, 80, 8, 40, 12, ""},
    {plat::NoControlId, ControlKind::Static, 10, 28, 60, 10, "Pos&tsample"},
    {IdcPostsample, ControlKind::Edit, 80, 26, 40, 12, ""},
    {plat::NoControlId, ControlKind::Static, 10, 46, 60, 10, "Ma&x Length"},
    {IdcMaxLength, ControlKind::Edit, 80, 44, 40, 12, ""},
});

constexpr plat::DialogTemplate Template{"ClickLength", "Click Length", 200, 70, "", 8, Controls};

} // namespace

const plat::DialogTemplate& ClickLengthTemplate() { return Template; }

} // namespace res
