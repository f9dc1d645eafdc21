/*
 * Describes a page with a switch and an interval in seconds as constant data, returned by
 * NoiseTemplate().
 */
#include "resources/DetectionSettingsTemplates.h"

#include "resources/NoiseControls.h"

#include <array>

namespace res {
namespace {

using plat::ControlKind;
using plat::ControlTemplate;

// The check box text runs on into the Static below it, indented by 12, so the two must be reworded
// together. The last three rows read as one line: "every", the edit, "seconds".
constexpr auto Controls = std::to_array<ControlTemplate>({
    {IdcMeasureNoise, ControlKind::CheckBox, 10, 10, 200, 10, "Measure and record background"},
    {plat::NoControlId, ControlKind::Static, 22, 22, 200, 10, "noise during click detection"},
    {plat::NoControlId, ControlKind::Static, 10, 42, 30, 10, "every"},
    {IdcNoiseInterval, ControlKind::Edit, 42, 40, 40, 12, ""},
    {plat::NoControlId, ControlKind::Static, 86, 42, 40, 10, "seconds"},
});

constexpr plat::DialogTemplate Template{"NOISEDIALOG", "Noise Measurement", 230, 80, "", 8, Controls};

} // namespace

const plat::DialogTemplate& NoiseTemplate() { return Template; }

} // namespace res
