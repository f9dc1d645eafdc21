/*
 * Lays out a settings page as constant data: three group boxes with two captioned edits each. The
 * first two boxes use the same captions, so only the ids tell a peak edit from a background edit.
 * std::to_array takes the array's length from the rows, so adding one needs no count.
 */
#include "resources/AutoIdTemplates.h"

#include "resources/AutoIdThresholdsControls.h"

#include <array>

namespace res {
namespace {

using plat::ControlKind;
using plat::ControlTemplate;

// The boxes are 46 tall and start 52 apart, at 4, 56 and 108, and their rows shift by the same 52:
// the first edits stand at 16, 68 and 120.
constexpr auto Controls = std::to_array<ControlTemplate>({
    {plat::NoControlId, ControlKind::GroupBox, 6, 4, 218, 46, "Peak Averaging"},
    {plat::NoControlId, ControlKind::Static, 14, 18, 130, 10, "Integration in Time (bins)"},
    {IdcPeakTimeBins, ControlKind::Edit, 150, 16, 60, 12, ""},
    {plat::NoControlId, ControlKind::Static, 14, 34, 130, 10, "Integration over Bearing (bins)"},
    {IdcPeakBearingBins, ControlKind::Edit, 150, 32, 60, 12, ""},
    {plat::NoControlId, ControlKind::GroupBox, 6, 56, 218, 46, "Background Averaging"},
    {plat::NoControlId, ControlKind::Static, 14, 70, 130, 10, "Integration in Time (bins)"},
    {IdcBackgroundTimeBins, ControlKind::Edit, 150, 68, 60, 12, ""},
    {plat::NoControlId, ControlKind::Static, 14, 86, 130, 10, "Integration over Bearing (bins)"},
    {IdcBackgroundBearingBins, ControlKind::Edit, 150, 84, 60, 12, ""},
    {plat::NoControlId, ControlKind::GroupBox, 6, 108, 218, 46, "Levels Above Background"},
    {plat::NoControlId, ControlKind::Static, 14, 122, 130, 10, "Over TIme"},
    {IdcOverTime, ControlKind::Edit, 150, 120, 60, 12, ""},
    {plat::NoControlId, ControlKind::Static, 14, 138, 130, 10, "Over Bearing"},
    {IdcOverBearing, ControlKind::Edit, 150, 136, 60, 12, ""},
});

// The last box ends at 108 + 46 = 154, within the height of 162.
constexpr plat::DialogTemplate Template{"AutoIdThresholds", "Thresholds", 230, 162, "", 8, Controls};

} // namespace

const plat::DialogTemplate& AutoIdThresholdsTemplate() { return Template; }

} // namespace res
