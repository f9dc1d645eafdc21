/*
 * Lays out a settings page of filter, threshold and click options as constant data. A row of
 * Controls gives a control's id, kind, position, size and text; Template adds the page's name,
 * title and size, and FirstLevelTemplate() hands the whole out. The ids tie a row to the code that
 * fills or reads the control.
 */
#include "resources/DetectionSettingsTemplates.h"

#include "resources/FirstLevelControls.h"

#include <array>

namespace res {
namespace {

using plat::ControlKind;
using plat::ControlTemplate;

// Captions carry NoControlId, but the empty Static IdcAutoUnitText has an id, so that its text can
// be set later. A caption starts 2 units below its edit (y 10 beside 8) to line up the two texts.
constexpr auto Controls = std::to_array<ControlTemplate>({
    {plat::NoControlId, ControlKind::Static, 10, 10, 80, 10, "&Signal filter"},
    {IdcSignalFilter, ControlKind::Edit, 100, 8, 60, 12, ""},
    {plat::NoControlId, ControlKind::Static, 10, 26, 80, 10, "&Noise Filter"},
    {IdcNoiseFilter, ControlKind::Edit, 100, 24, 60, 12, ""},
    {plat::NoControlId, ControlKind::Static, 10, 42, 80, 10, "&Noise Filter 2"},
    {IdcNoiseFilter2, ControlKind::Edit, 100, 40, 60, 12, ""},
    {plat::NoControlId, ControlKind::Static, 10, 58, 80, 10, "&On Threshold"},
    {IdcOnThreshold, ControlKind::Edit, 100, 56, 60, 12, ""},
    {plat::NoControlId, ControlKind::Static, 10, 74, 80, 10, "O&ff Threshold"},
    {IdcOffThreshold, ControlKind::Edit, 100, 72, 60, 12, ""},
    {plat::NoControlId, ControlKind::Static, 10, 90, 90, 10, "Minimum Click Separation"},
    {IdcClickSeparation, ControlKind::Edit, 100, 88, 60, 12, ""},
    {IdcKeepRawData, ControlKind::CheckBox, 10, 106, 150, 10, "Keep Unfiltered Raw Data"},
    {IdcAutoThresholds, ControlKind::CheckBox, 10, 122, 150, 10, "Set Thresholds Automatically"},
    {IdcTrueDbLevels, ControlKind::CheckBox, 10, 136, 150, 10, "Use true dB levels"},
    {plat::NoControlId, ControlKind::Static, 10, 152, 80, 10, "On threshold sets to "},
    {IdcAutoOnSetting, ControlKind::Edit, 90, 150, 40, 12, ""},
    {IdcAutoUnitText, ControlKind::Static, 134, 152, 94, 18, ""},
    {plat::NoControlId, ControlKind::Static, 10, 172, 80, 10, "On/Off Threshold Ratio"},
    {IdcOnOffRatio, ControlKind::Edit, 100, 170, 40, 12, ""},
});

// The size must cover the outermost rows: the unit text ends at 134 + 94 = 228 of 230 across, the
// last edit at 170 + 12 = 182 of 190 down.
constexpr plat::DialogTemplate Template{"FIRSTLEVEL", "First Level", 230, 190, "", 8, Controls};

} // namespace

// Template is a namespace-scope constant, so the reference stays good for the whole run.
const plat::DialogTemplate& FirstLevelTemplate() { return Template; }

} // namespace res
