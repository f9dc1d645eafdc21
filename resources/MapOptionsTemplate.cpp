#include "resources/MapTemplates.h"

#include <array>

namespace res {
namespace {

using plat::ControlKind;
using plat::ControlTemplate;
constexpr int None = plat::NoControlId;

constexpr auto Controls = std::to_array<ControlTemplate>({
    {None, ControlKind::Static, 8, 10, 130, 10, "Zoom step size for plot window"},
    {101, ControlKind::Edit, 150, 8, 40, 12, ""},
    {None, ControlKind::Static, 8, 30, 140, 20, "Plot Extra GPS data at either end of track for ## minutes"},
    {102, ControlKind::Edit, 150, 32, 40, 12, ""},
    {103, ControlKind::CheckBox, 8, 56, 180, 10, "Plot tracked clicks from database too"},
    {104, ControlKind::RadioButton, 8, 74, 60, 10, "Metric", plat::CsGroup},
    {105, ControlKind::RadioButton, 80, 74, 80, 10, "Nautical Miles"},
    {1, ControlKind::DefaultButton, 76, 94, 54, 14, "OK"},
    {2, ControlKind::Button, 136, 94, 54, 14, "Cancel"},
});

constexpr plat::DialogTemplate Template{"TPlotOptions", "Map Options", 198, 114, "", 8, Controls};

} // namespace

const plat::DialogTemplate& MapOptionsTemplate() { return Template; }

} // namespace res
