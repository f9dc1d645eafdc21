/*
 * Lays out the "Second Level" page, one frame for the narrow band test and one for the energy
 * test, each with its own check box to switch it on. The frames are only drawn around their items;
 * the table nests nothing, so moving a frame means moving its items too.
 */
#include "resources/DetectionSettingsTemplates.h"

#include "resources/SecondLevelControls.h"

#include <array>

namespace res {
namespace {

using plat::ControlKind;
using plat::ControlTemplate;

// The two frequency labels are indented to x 24 to show that they belong to "Limit Frequency
// Range" at x 12.
constexpr auto Controls = std::to_array<ControlTemplate>({
    {plat::NoControlId, ControlKind::GroupBox, 6, 4, 218, 94, "Reject Narrow Band Clicks"},
    {IdcNarrowBandActive, ControlKind::CheckBox, 12, 16, 80, 10, "Active"},
    {IdcLimitRange, ControlKind::CheckBox, 12, 30, 120, 10, "Limit Frequency Range "},
    {plat::NoControlId, ControlKind::Static, 24, 46, 70, 10, "Start Frequency"},
    {IdcStartFrequency, ControlKind::Edit, 100, 44, 50, 12, ""},
    {plat::NoControlId, ControlKind::Static, 24, 62, 70, 10, "End Frequency"},
    {IdcEndFrequency, ControlKind::Edit, 100, 60, 50, 12, ""},
    {plat::NoControlId, ControlKind::Static, 12, 80, 80, 10, "Threshold (%)"},
    {IdcNarrowThreshold, ControlKind::Edit, 100, 78, 50, 12, ""},
    {plat::NoControlId, ControlKind::GroupBox, 6, 104, 218, 52, "Energy Threshold"},
    {IdcEnergyActive, ControlKind::CheckBox, 12, 116, 80, 10, "&Active"},
    {plat::NoControlId, ControlKind::Static, 12, 134, 84, 10, "Minimum Click Energy"},
    {IdcMinEnergy, ControlKind::Edit, 100, 132, 50, 12, ""},
});

constexpr plat::DialogTemplate Template{"SecondLevel", "Second Level", 230, 170, "", 8, Controls};

} // namespace

const plat::DialogTemplate& SecondLevelTemplate() { return Template; }

} // namespace res
