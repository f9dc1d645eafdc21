/*
 * Describes the map's option form as constant data: a zoom step, extra track data, the distance
 * unit and the closing buttons. MapOptionsTemplate() returns it.
 */
#include "resources/MapTemplates.h"

#include "platform/core/Seams.h"
#include "resources/MapOptionsControls.h"

#include <array>

namespace res {
namespace {

using enum map_options::Control;
using plat::ControlKind;
using plat::ControlTemplate;
// For captions, which other code has no need to find by id.
constexpr int None = plat::NoControlId;

// extraMinutes is an edit but extraClicks a check box, despite the like names. CsGroup on
// measureMetric starts the radio set that measureMiles belongs to.
constexpr auto Controls = std::to_array<ControlTemplate>({
    {None, ControlKind::Static, 8, 10, 130, 10, "Zoom step size for plot window"},
    {edit_zoom, ControlKind::Edit, 150, 8, 40, 12, ""},
    {None, ControlKind::Static, 8, 30, 140, 20, "Plot Extra GPS data at either end of track for ## minutes"},
    {extraMinutes, ControlKind::Edit, 150, 32, 40, 12, ""},
    {extraClicks, ControlKind::CheckBox, 8, 56, 180, 10, "Plot tracked clicks from database too"},
    {measureMetric, ControlKind::RadioButton, 8, 74, 60, 10, "Metric", plat::CsGroup},
    {measureMiles, ControlKind::RadioButton, 80, 74, 80, 10, "Nautical Miles"},
    {plat::IDOK, ControlKind::DefaultButton, 76, 94, 54, 14, "OK"},
    {plat::IDCANCEL, ControlKind::Button, 136, 94, 54, 14, "Cancel"},
});

// Cancel ends at 136 + 54 = 190 of 198, which leaves the same margin of 8 as on the left.
constexpr plat::DialogTemplate Template{"TPlotOptions", "Map Options", 198, 114, "", 8, Controls};

} // namespace

const plat::DialogTemplate& MapOptionsTemplate() { return Template; }

} // namespace res
