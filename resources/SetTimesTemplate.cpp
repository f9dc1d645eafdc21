/*
 * Describes the dialog that sets the start of the first section and the increment from one section
 * to the next. The date and time fields and Help reuse the ids of the single section dialog, so
 * code that works by those ids fits both; only the increment fields have ids of their own. The
 * accessor returns the one constant template.
 */
#include "resources/SectionTemplates.h"

#include "platform/core/Seams.h"
#include "resources/SetTimesControls.h"

#include <array>

namespace res {
namespace {

using plat::ControlKind;
using plat::ControlTemplate;

// Two enums feed this table: the start fields and Help come from SetTimeControl, which
// SetTimesControls.h includes, and the increment from SetTimesControl. The increment ids 1126 to
// 1128 go on directly after SecondField, 1125, so an id added to either enum must avoid the
// other's values.
constexpr auto Controls = std::to_array<ControlTemplate>({
    {plat::NoControlId, ControlKind::GroupBox, 6, 4, 200, 40, "Start of the first section"},
    {plat::NoControlId, ControlKind::Static, 12, 14, 30, 10, "Year"},
    {YearField, ControlKind::Edit, 12, 26, 30, 12, "", plat::CsNumber},
    {plat::NoControlId, ControlKind::Static, 48, 14, 30, 10, "Month"},
    {MonthField, ControlKind::Edit, 48, 26, 22, 12, "", plat::CsNumber},
    {plat::NoControlId, ControlKind::Static, 78, 14, 30, 10, "Day"},
    {DayField, ControlKind::Edit, 78, 26, 22, 12, "", plat::CsNumber},
    {plat::NoControlId, ControlKind::Static, 116, 14, 30, 10, "Hour"},
    {HourField, ControlKind::Edit, 116, 26, 22, 12, "", plat::CsNumber},
    {plat::NoControlId, ControlKind::Static, 146, 14, 30, 10, "Minute"},
    {MinuteField, ControlKind::Edit, 146, 26, 22, 12, "", plat::CsNumber},
    {plat::NoControlId, ControlKind::Static, 176, 14, 30, 10, "Second"},
    {SecondField, ControlKind::Edit, 176, 26, 22, 12, "", plat::CsNumber},
    {plat::NoControlId, ControlKind::GroupBox, 6, 48, 200, 40, "Increment between sections"},
    {plat::NoControlId, ControlKind::Static, 12, 58, 30, 10, "Hours"},
    {IncHoursField, ControlKind::Edit, 12, 70, 22, 12, "", plat::CsNumber},
    {plat::NoControlId, ControlKind::Static, 48, 58, 30, 10, "Minutes"},
    {IncMinutesField, ControlKind::Edit, 48, 70, 22, 12, "", plat::CsNumber},
    {plat::NoControlId, ControlKind::Static, 84, 58, 30, 10, "Seconds"},
    {IncSecondsField, ControlKind::Edit, 84, 70, 22, 12, "", plat::CsNumber},
    {plat::IDOK, ControlKind::DefaultButton, 10, 96, 50, 14, "OK"},
    {plat::IDCANCEL, ControlKind::Button, 78, 96, 50, 14, "Cancel"},
    {SetTimeHelp, ControlKind::Button, 146, 96, 50, 14, "Help"},
});

constexpr plat::DialogTemplate Template{"SETTIMES", "Change Section Times", 212, 118, "", 8, Controls};

} // namespace

const plat::DialogTemplate& SetTimesTemplate() { return Template; }

} // namespace res
