/*
 * Lays out the form as constant data: a choice of what to check, a progress box, a list of errors
 * and the command buttons. The two progress lines are read-only edits whose ## marks stand until
 * the form's code writes other text, and Stop is disabled until that code enables it. In Tab order
 * the list keeps its place by height, though it is outside both boxes; the three buttons below it
 * come last.
 */
#include "resources/EventDatabaseTemplates.h"

#include "resources/CheckDataBaseControls.h"

#include <array>

namespace res {
namespace {

using enum database_check::Control;
using plat::ControlKind;
using plat::ControlTemplate;
constexpr int None = plat::NoControlId;

// Control ids stand for the form's published controls, in declaration order.
constexpr auto Controls = std::to_array<ControlTemplate>({
    {None, ControlKind::GroupBox, 6, 4, 290, 40, "Data Range for Checking"},
    {check_file, ControlKind::RadioButton, 14, 16, 200, 10, "Events with clicks in this file only", plat::CsGroup},
    {check_database, ControlKind::RadioButton, 14, 28, 200, 10, "Entire database"},
    {None, ControlKind::GroupBox, 6, 48, 290, 76, "Progress"},
    {prompt, ControlKind::CheckBox, 14, 60, 200, 10, "Prompt before fixing errors"},
    {n_tasks, ControlKind::Edit, 14, 74, 274, 12, "Task 0 out of ## complete", plat::CsReadOnly},
    {n_events, ControlKind::Edit, 14, 90, 274, 12, "Analysing event 0 out of ##", plat::CsReadOnly},
    {progress_bar, ControlKind::ProgressBar, 14, 106, 274, 10, ""},
    {None, ControlKind::Static, 6, 130, 100, 8, "Errors ..."},
    {error_list, ControlKind::ListView, 6, 140, 290, 100, "", plat::CsNoHeader},
    {button_start, ControlKind::DefaultButton, 122, 246, 54, 14, "Start"},
    {button_stop, ControlKind::Button, 182, 246, 54, 14, "Stop", plat::CsDisabled},
    {button_close, ControlKind::Button, 242, 246, 54, 14, "Close"},
});

// The buttons start 60 apart and end at 242 + 54 = 296, level with the boxes' right edge at 6 +
// 290.
constexpr plat::DialogTemplate Template{"TCheckDataBase", "Check Database", 302, 266, "", 8, Controls};

} // namespace

const plat::DialogTemplate& CheckDataBaseTemplate() { return Template; }

} // namespace res
