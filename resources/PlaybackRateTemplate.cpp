/*
 * Describes the playback speed dialog: the recorded rate on top, a group of rate choices on the
 * left and the buttons on the right. All of it is constant data, reached through the accessor at
 * the end.
 */
#include "resources/PlaybackTemplates.h"

#include "platform/core/Seams.h"
#include "resources/PlaybackRateControls.h"

#include <array>

namespace res {
namespace {

using enum playback_rate::Control;
using plat::ControlKind;
using plat::ControlTemplate;

// The recorded rate is a label with an id of its own, so its text can be set between the fixed
// words around it. CsGroup on the first rate joins the six radio buttons into one choice. Their
// ids are not one run: 3501 to 3505, then 3508 for Other, while 3506 is the Normal Speed button,
// so don't loop over the whole range.
constexpr auto Controls = std::to_array<ControlTemplate>({
    {plat::NoControlId, ControlKind::Static, 10, 8, 84, 10, "This file was recorded at "},
    {kRecordedRate, ControlKind::Static, 93, 8, 24, 10, ""},
    {plat::NoControlId, ControlKind::Static, 116, 8, 20, 10, "Hz"},
    {plat::NoControlId, ControlKind::Static, 10, 22, 200, 10, "Not all sound cards support play back at 48000 Hz"},
    {plat::NoControlId, ControlKind::GroupBox, 8, 36, 130, 112, "Select Play Back Speed"},
    {kRate8000, ControlKind::RadioButton, 16, 48, 80, 12, "8000 Hz", plat::CsGroup},
    {kRate11025, ControlKind::RadioButton, 16, 62, 80, 12, "11025 Hz"},
    {kRate22050, ControlKind::RadioButton, 16, 76, 80, 12, "22050 Hz"},
    {kRate44100, ControlKind::RadioButton, 16, 90, 80, 12, "44100 Hz"},
    {kRate48000, ControlKind::RadioButton, 16, 104, 80, 12, "48000 Hz"},
    {kOther, ControlKind::RadioButton, 16, 118, 40, 12, "Other"},
    {kOtherRate, ControlKind::Edit, 60, 117, 50, 13, ""},
    {kNormalSpeed, ControlKind::Button, 150, 48, 60, 14, "Normal Speed"},
    {plat::IDOK, ControlKind::DefaultButton, 150, 92, 60, 14, "OK"},
    {plat::IDCANCEL, ControlKind::Button, 150, 110, 60, 14, "Cancel"},
    {kHelp, ControlKind::Button, 150, 128, 60, 14, "Help"},
});

constexpr plat::DialogTemplate Template{"PBRATE", "Play Back Rate", 220, 156, "", 8, Controls};

} // namespace

const plat::DialogTemplate& PlaybackRateTemplate() { return Template; }

} // namespace res
