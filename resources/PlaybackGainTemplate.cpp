/*
 * Describes the small form that asks for a playback gain in dB, as a constant item table behind
 * one accessor.
 */
#include "resources/PlaybackTemplates.h"

#include "resources/PlaybackGainControls.h"

#include <array>

namespace res {
namespace {

using enum playback_gain::Control;
using plat::ControlKind;
using plat::ControlTemplate;

// The buttons use the form's own ids, not plat::IDOK and plat::IDCANCEL; their values 1 and 2 are
// those Windows gives to IDOK and IDCANCEL.
constexpr auto Controls = std::to_array<ControlTemplate>({
    {plat::NoControlId, ControlKind::Static, 10, 8, 180, 10, "Enter gain for click and wav file playback"},
    {PlayGain, ControlKind::Edit, 10, 24, 50, 13, ""},
    {plat::NoControlId, ControlKind::Static, 64, 26, 20, 10, "dB"},
    {okButton, ControlKind::DefaultButton, 40, 46, 50, 14, "Ok"},
    {cancelButton, ControlKind::Button, 100, 46, 50, 14, "Cancel"},
});

constexpr plat::DialogTemplate Template{"TPlabackGain", "Plaback Gain", 190, 68, "", 8, Controls};

} // namespace

const plat::DialogTemplate& PlaybackGainTemplate() { return Template; }

} // namespace res
