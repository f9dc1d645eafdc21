#include "resources/BoardTemplates.h"

#include <array>

namespace res {
namespace {

using plat::ControlKind;
using plat::ControlTemplate;

// The gain buttons are labelled with their ranges when the dialog is set up.
constexpr auto Controls = std::to_array<ControlTemplate>({
    {plat::NoControlId, ControlKind::GroupBox, 8, 6, 120, 128, "Input Range"},
    {2300, ControlKind::RadioButton, 20, 20, 96, 10, "", plat::CsGroup},
    {2301, ControlKind::RadioButton, 20, 34, 96, 10, ""},
    {2302, ControlKind::RadioButton, 20, 48, 96, 10, ""},
    {2303, ControlKind::RadioButton, 20, 62, 96, 10, ""},
    {2304, ControlKind::RadioButton, 20, 76, 96, 10, ""},
    {2305, ControlKind::RadioButton, 20, 90, 96, 10, ""},
    {2306, ControlKind::RadioButton, 20, 104, 96, 10, ""},
    {2307, ControlKind::RadioButton, 20, 118, 96, 10, ""},
    {plat::NoControlId, ControlKind::GroupBox, 136, 6, 150, 62, "Input Type"},
    {2321, ControlKind::RadioButton, 146, 20, 130, 10, "Differential", plat::CsGroup},
    {2322, ControlKind::RadioButton, 146, 34, 130, 10, "Referenced Single Ended"},
    {2323, ControlKind::RadioButton, 146, 48, 130, 10, "Non-Referenced Single Ended"},
    {1, ControlKind::DefaultButton, 160, 100, 50, 14, "OK"},
    {2, ControlKind::Button, 220, 100, 50, 14, "Cancel"},
});

constexpr plat::DialogTemplate Template{"NIGAIN", "National Instruments Gain", 294, 142, "", 8, Controls};

} // namespace

const plat::DialogTemplate& NiGainTemplate() { return Template; }

} // namespace res
