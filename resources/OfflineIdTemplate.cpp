#include "resources/OfflineIdTemplate.h"

#include <array>

namespace res {
namespace {

using plat::ControlKind;
using plat::ControlTemplate;
using plat::NoControlId;

constexpr auto Controls = std::to_array<ControlTemplate>({
    {NoControlId, ControlKind::GroupBox, 6, 4, 218, 130, "Click Matching"},
    {NoControlId, ControlKind::Static, 14, 20, 110, 10, "&Spectrum update"},
    {1200, ControlKind::Edit, 150, 18, 40, 12, ""},
    {NoControlId, ControlKind::Static, 14, 36, 110, 10, "&Amplitude difference"},
    {1210, ControlKind::Edit, 150, 34, 40, 12, ""},
    {NoControlId, ControlKind::Static, 14, 52, 110, 10, "&Bearing difference"},
    {1201, ControlKind::Edit, 150, 50, 40, 12, ""},
    {1206, ControlKind::RadioButton, 20, 66, 80, 10, "Top Hat", plat::CsGroup},
    {1207, ControlKind::RadioButton, 20, 80, 80, 10, "Gaussian"},
    {1208, ControlKind::RadioButton, 120, 66, 80, 10, "Constant", plat::CsGroup},
    {1209, ControlKind::RadioButton, 120, 80, 80, 10, "Differential"},
    {NoControlId, ControlKind::Static, 14, 100, 120, 10, "Spectrum/bearing &weighting"},
    {1202, ControlKind::Edit, 150, 98, 40, 12, ""},
    {NoControlId, ControlKind::Static, 14, 116, 120, 10, "Acceptance t&hreshold"},
    {1203, ControlKind::Edit, 150, 114, 40, 12, ""},
    {NoControlId, ControlKind::GroupBox, 6, 140, 218, 48, "Echo Detection"},
    {NoControlId, ControlKind::Static, 14, 156, 110, 10, "&Time Window"},
    {1204, ControlKind::Edit, 150, 154, 40, 12, ""},
    {NoControlId, ControlKind::Static, 14, 172, 110, 10, "&Correlation"},
    {1205, ControlKind::Edit, 150, 170, 40, 12, ""},
});

constexpr plat::DialogTemplate Template{"RunParams", "Auto Id", 230, 196, "", 8, Controls};

} // namespace

const plat::DialogTemplate& OfflineIdTemplate() { return Template; }

} // namespace res
