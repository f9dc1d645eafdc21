/*
 * Describes a dialog with two independent radio sets, eight input ranges and three input types, as
 * constant data returned by NiGainTemplate(). The ids in each set are consecutive from a first id,
 * so code can turn a button into an index by subtraction: 2303 - 2300 gives range 3.
 */
#include "resources/BoardTemplates.h"

#include "platform/core/Seams.h"
#include "resources/NiGainControls.h"

#include <array>

namespace res {
namespace {

using plat::ControlKind;
using plat::ControlTemplate;

// The gain buttons are labelled with their ranges when the dialog is set up.
constexpr auto Controls = std::to_array<ControlTemplate>({
    {plat::NoControlId, ControlKind::GroupBox, 8, 6, 120, 128, "Input Range"},
    {NiGainFirstButton, ControlKind::RadioButton, 20, 20, 96, 10, "", plat::CsGroup},
    {NiGainFirstButton + 1, ControlKind::RadioButton, 20, 34, 96, 10, ""},
    {NiGainFirstButton + 2, ControlKind::RadioButton, 20, 48, 96, 10, ""},
    {NiGainFirstButton + 3, ControlKind::RadioButton, 20, 62, 96, 10, ""},
    {NiGainFirstButton + 4, ControlKind::RadioButton, 20, 76, 96, 10, ""},
    {NiGainFirstButton + 5, ControlKind::RadioButton, 20, 90, 96, 10, ""},
    {NiGainFirstButton + 6, ControlKind::RadioButton, 20, 104, 96, 10, ""},
    {NiGainFirstButton + 7, ControlKind::RadioButton, 20, 118, 96, 10, ""},
    {plat::NoControlId, ControlKind::GroupBox, 136, 6, 150, 62, "Input Type"},
    {NiInputTypeFirstButton, ControlKind::RadioButton, 146, 20, 130, 10, "Differential", plat::CsGroup},
    {NiInputTypeFirstButton + 1, ControlKind::RadioButton, 146, 34, 130, 10, "Referenced Single Ended"},
    {NiInputTypeFirstButton + 2, ControlKind::RadioButton, 146, 48, 130, 10, "Non-Referenced Single Ended"},
    {plat::IDOK, ControlKind::DefaultButton, 160, 100, 50, 14, "OK"},
    {plat::IDCANCEL, ControlKind::Button, 220, 100, 50, 14, "Cancel"},
});

// The range buttons stand 14 apart, at y = 20 + 14 * i, so the eighth ends at 118 + 10 = 128,
// inside a frame ending at 134. A ninth would end at 142, outside the frame and on the dialog's
// lower edge, so both would have to grow.
constexpr plat::DialogTemplate Template{"NIGAIN", "National Instruments Gain", 294, 142, "", 8, Controls};

} // namespace

const plat::DialogTemplate& NiGainTemplate() { return Template; }

} // namespace res
