/*
 * Describes the dialog that changes the start time of one section: six number fields in a row
 * under their labels, then the buttons. The field ids come from a header that the "Change Section
 * Times" template uses as well, so changing one affects both dialogs.
 */
#include "resources/SectionTemplates.h"

#include "platform/core/Seams.h"
#include "resources/SetTimeControls.h"

#include <array>

namespace res {
namespace {

using plat::ControlKind;
using plat::ControlTemplate;

// The ids don't follow the order on screen: year, month and day are 1122, 1121 and 1120, so reach
// the fields by name and not by counting. The table sets no range for a field.
constexpr auto Controls = std::to_array<ControlTemplate>({
    {plat::NoControlId, ControlKind::Static, 10, 8, 40, 10, "Year"},
    {YearField, ControlKind::Edit, 10, 20, 30, 12, "", plat::CsNumber},
    {plat::NoControlId, ControlKind::Static, 48, 8, 30, 10, "Month"},
    {MonthField, ControlKind::Edit, 48, 20, 22, 12, "", plat::CsNumber},
    {plat::NoControlId, ControlKind::Static, 78, 8, 30, 10, "Day"},
    {DayField, ControlKind::Edit, 78, 20, 22, 12, "", plat::CsNumber},
    {plat::NoControlId, ControlKind::Static, 116, 8, 30, 10, "Hour"},
    {HourField, ControlKind::Edit, 116, 20, 22, 12, "", plat::CsNumber},
    {plat::NoControlId, ControlKind::Static, 146, 8, 30, 10, "Minute"},
    {MinuteField, ControlKind::Edit, 146, 20, 22, 12, "", plat::CsNumber},
    {plat::NoControlId, ControlKind::Static, 176, 8, 30, 10, "Second"},
    {SecondField, ControlKind::Edit, 176, 20, 22, 12, "", plat::CsNumber},
    {plat::IDOK, ControlKind::DefaultButton, 10, 44, 50, 14, "OK"},
    {plat::IDCANCEL, ControlKind::Button, 78, 44, 50, 14, "Cancel"},
    {SetTimeHelp, ControlKind::Button, 146, 44, 50, 14, "Help"},
});

constexpr plat::DialogTemplate Template{"SETTIME", "Change Single Section Time", 208, 66, "", 8, Controls};

} // namespace

const plat::DialogTemplate& SetTimeTemplate() { return Template; }

} // namespace res
