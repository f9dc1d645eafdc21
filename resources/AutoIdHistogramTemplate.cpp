/*
 * Lays out a settings page as constant data: one check box on top, then a group box with two more
 * check boxes and seven captioned edits. The ids come from a header shared with the page, so a
 * control can move to another row without a change to the code that looks it up.
 */
#include "resources/AutoIdTemplates.h"

#include "resources/AutoIdHistogramControls.h"

#include <array>

namespace res {
namespace {

using plat::ControlKind;
using plat::ControlTemplate;

// Rows with an edit are 16 apart, and each edit starts 2 above its caption: caption 70 with edit
// 68, down to 166 with 164. A new row has to fit inside the box, which ends at 22 + 168 = 190.
constexpr auto Controls = std::to_array<ControlTemplate>({
    {RunOnlineCheck, ControlKind::CheckBox, 8, 6, 200, 10, "Run automatic Online Whale Identification"},
    {plat::NoControlId, ControlKind::GroupBox, 6, 22, 218, 168, "Identification Histogram"},
    {ShowWindowCheck, ControlKind::CheckBox, 14, 36, 150, 10, "Show Histogram Window"},
    {LogScaleCheck, ControlKind::CheckBox, 14, 52, 150, 10, "Log Time Scale"},
    {plat::NoControlId, ControlKind::Static, 14, 70, 120, 10, "Minimum Time"},
    {IdcMinTime, ControlKind::Edit, 150, 68, 60, 12, ""},
    {plat::NoControlId, ControlKind::Static, 14, 86, 120, 10, "Maximum Time"},
    {IdcMaxTime, ControlKind::Edit, 150, 84, 60, 12, ""},
    {plat::NoControlId, ControlKind::Static, 14, 102, 120, 10, "No of Linear Time Intervals"},
    {IdcLinearTimeBin, ControlKind::Edit, 150, 100, 60, 12, ""},
    {plat::NoControlId, ControlKind::Static, 14, 118, 120, 10, "Time intervals per octave"},
    {IdcBinsPerOctave, ControlKind::Edit, 150, 116, 60, 12, ""},
    {plat::NoControlId, ControlKind::Static, 14, 134, 120, 10, "Bearing Interval"},
    {IdcBearingBinWidth, ControlKind::Edit, 150, 132, 60, 12, ""},
    {plat::NoControlId, ControlKind::Static, 14, 150, 120, 10, "Histogram Half Life (s)"},
    {IdcHalfLife, ControlKind::Edit, 150, 148, 60, 12, ""},
    {plat::NoControlId, ControlKind::Static, 14, 166, 120, 10, "Maximum Entries Per Click"},
    {IdcMaxEntriesPerClick, ControlKind::Edit, 150, 164, 60, 12, ""},
});

constexpr plat::DialogTemplate Template{"AutoIdHistogram", "Histogram", 230, 196, "", 8, Controls};

} // namespace

// The object is a constant with static storage, so the reference stays valid until the program
// ends.
const plat::DialogTemplate& AutoIdHistogramTemplate() { return Template; }

} // namespace res
