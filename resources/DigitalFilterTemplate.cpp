/*
 * Lays out the filter dialog as constant data: the filter settings in a frame on the left, the
 * display options along the top and the closing buttons at the bottom. The accessor returns the
 * template by reference, and code finds the controls by the ids in the enum.
 */
#include "resources/DetectionSettingsTemplates.h"

#include "platform/core/Seams.h"
#include "resources/DigitalFilterControls.h"

#include <array>

namespace res {
namespace {

using plat::ControlKind;
using plat::ControlTemplate;

// The three band buttons form one radio group, opened by CsGroup, and stand in the reverse order
// of their ids (1303, 1302, 1301), so a position on the screen is not an offset from the lowest
// id. The low cutoff stands beside High Pass and the high cutoff beside Low Pass, the one edge
// each of these filters has. The drop-down list is 60 high and would reach y 76, over the band
// buttons; by Windows convention that height includes the opened list.
constexpr auto Controls = std::to_array<ControlTemplate>({
    {IdcFilterSettings, ControlKind::GroupBox, 6, 4, 150, 150, "Filter Settings"},
    {IdcFilterType, ControlKind::DropDownList, 12, 16, 100, 60, ""},
    {plat::NoControlId, ControlKind::Static, 60, 34, 90, 10, "Cut off Frequencies"},
    {IdcHighPassBand, ControlKind::RadioButton, 12, 48, 50, 10, "High Pass", plat::CsGroup},
    {IdcBandPassBand, ControlKind::RadioButton, 12, 62, 50, 10, "Band Pass"},
    {IdcLowPassBand, ControlKind::RadioButton, 12, 76, 50, 10, "Low Pass"},
    {IdcLowCutoff, ControlKind::Edit, 70, 46, 50, 12, ""},
    {IdcHighCutoff, ControlKind::Edit, 70, 74, 50, 12, ""},
    {plat::NoControlId, ControlKind::Static, 12, 96, 56, 10, "Filter order"},
    {IdcFilterOrder, ControlKind::Edit, 90, 94, 40, 12, ""},
    {plat::NoControlId, ControlKind::Static, 12, 114, 76, 10, "Passband ripple (dB)"},
    {IdcRipple, ControlKind::Edit, 90, 112, 40, 12, ""},
    {IdcPlotNow, ControlKind::Button, 12, 134, 60, 14, "Plot Now"},
    {IdcShowGrid, ControlKind::CheckBox, 170, 8, 60, 10, "Show Grid"},
    {IdcShowPhase, ControlKind::CheckBox, 170, 22, 60, 10, "Show Phase"},
    {IdcLogFrequency, ControlKind::CheckBox, 240, 8, 90, 10, "Log frequency scale"},
    {plat::NoControlId, ControlKind::Static, 340, 8, 80, 10, "Gain Range (dB)"},
    {IdcGainRange, ControlKind::Edit, 424, 6, 40, 12, ""},
    {plat::NoControlId, ControlKind::Static, 340, 24, 80, 10, "Start Frequency (Hz)"},
    {IdcLogStart, ControlKind::Edit, 424, 22, 40, 12, ""},
    {plat::IDOK, ControlKind::DefaultButton, 170, 284, 50, 14, "OK"},
    {plat::IDCANCEL, ControlKind::Button, 236, 284, 50, 14, "Cancel"},
});

// Right of the frame no control lies between y 34, where the top rows end, and y 284, where the
// buttons begin.
constexpr plat::DialogTemplate Template{"DIGITALFILTER", "Digital Filter", 529, 305, "", 8, Controls};

} // namespace

const plat::DialogTemplate& DigitalFilterTemplate() { return Template; }

} // namespace res
