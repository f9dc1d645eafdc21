/*
 * Builds the "Seismic Veto" page from an item table fixed at compile time, wrapped in a single
 * template object that the accessor returns by reference.
 */
#include "resources/DetectionSettingsTemplates.h"

#include "resources/OverloadVetoControls.h"

#include <array>

namespace res {
namespace {

using plat::ControlKind;
using plat::ControlTemplate;

// The last three items read as one sentence along a row: words up to x 66, the edit from 66 to
// 102, more words from 106. An edit more than 4 units wider would run into them.
constexpr auto Controls = std::to_array<ControlTemplate>({
    {IdcSeismicActive, ControlKind::CheckBox, 10, 10, 80, 10, "Active"},
    {plat::NoControlId, ControlKind::Static, 10, 28, 60, 10, "Threshold"},
    {IdcSeismicLevel, ControlKind::Edit, 80, 26, 50, 12, ""},
    {plat::NoControlId, ControlKind::Static, 10, 44, 60, 10, "Veto time (s)"},
    {IdcSeismicTime, ControlKind::Edit, 80, 42, 50, 12, ""},
    {IdcSeismicAuto, ControlKind::CheckBox, 10, 62, 180, 10, "Adjust Threshold Automatically"},
    {plat::NoControlId, ControlKind::Static, 10, 80, 56, 10, "Set threshold "},
    {IdcSeismicSigmas, ControlKind::Edit, 66, 78, 36, 12, "50.9"},
    {plat::NoControlId, ControlKind::Static, 106, 80, 140, 20, "Standard deviations above mean signal level"},
});

constexpr plat::DialogTemplate Template{"Seismic", "Seismic Veto", 250, 110, "", 8, Controls};

} // namespace

const plat::DialogTemplate& OverloadVetoTemplate() { return Template; }

} // namespace res
