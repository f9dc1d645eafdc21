/*
 * Describes the dialog that picks whales for playback: two general check boxes, twelve whale boxes
 * and three buttons. The table is constant data, and callers get a reference to the template that
 * wraps it.
 */
#include "resources/PlaybackTemplates.h"

#include "platform/core/Seams.h"
#include "resources/PlaySelControls.h"

#include <array>

namespace res {
namespace {

using enum play_selection::Control;
using plat::ControlKind;
using plat::ControlTemplate;

// Whale n has the id kWhale1 + n - 1, so whale 7 is 1181 + 6 = 1187 and whale 12 is 1192. Keep the
// run unbroken, and keep id and caption in step. An index one too low lands on kAllWhales, 1180.
// Whales 1 to 6 fill the column at x 10, 7 to 12 the one at x 90.
constexpr auto Controls = std::to_array<ControlTemplate>({
    {kAllWhales, ControlKind::CheckBox, 10, 8, 70, 12, "All whales"},
    {kEchoes, ControlKind::CheckBox, 90, 8, 70, 12, "Echoes"},
    {kWhale1, ControlKind::CheckBox, 10, 26, 60, 12, "Whale 1"},
    {kWhale1 + 1, ControlKind::CheckBox, 10, 40, 60, 12, "Whale 2"},
    {kWhale1 + 2, ControlKind::CheckBox, 10, 54, 60, 12, "Whale 3"},
    {kWhale1 + 3, ControlKind::CheckBox, 10, 68, 60, 12, "Whale 4"},
    {kWhale1 + 4, ControlKind::CheckBox, 10, 82, 60, 12, "Whale 5"},
    {kWhale1 + 5, ControlKind::CheckBox, 10, 96, 60, 12, "Whale 6"},
    {kWhale1 + 6, ControlKind::CheckBox, 90, 26, 60, 12, "Whale 7"},
    {kWhale1 + 7, ControlKind::CheckBox, 90, 40, 60, 12, "Whale 8"},
    {kWhale1 + 8, ControlKind::CheckBox, 90, 54, 60, 12, "Whale 9"},
    {kWhale1 + 9, ControlKind::CheckBox, 90, 68, 60, 12, "Whale 10"},
    {kWhale1 + 10, ControlKind::CheckBox, 90, 82, 60, 12, "Whale 11"},
    {kWhale1 + 11, ControlKind::CheckBox, 90, 96, 60, 12, "Whale 12"},
    {plat::IDOK, ControlKind::DefaultButton, 10, 118, 44, 14, "OK"},
    {plat::IDCANCEL, ControlKind::Button, 62, 118, 44, 14, "Cancel"},
    {kHelp, ControlKind::Button, 114, 118, 44, 14, "Help"},
});

constexpr plat::DialogTemplate Template{"PLAYSEL", "Select Whales for Playback", 170, 140, "", 8, Controls};

} // namespace

const plat::DialogTemplate& PlaySelTemplate() { return Template; }

} // namespace res
