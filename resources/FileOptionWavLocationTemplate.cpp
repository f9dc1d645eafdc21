/*
 * Describes a small form as constant data returned by reference: a location edit with its Browse
 * button, two search options, and Ok and Cancel.
 */
#include "resources/FileOptionTemplates.h"

#include "resources/FileOptionWavLocationControls.h"

#include <array>

namespace res {
namespace {

using enum wav_file_location::Control;
using plat::ControlKind;
using plat::ControlTemplate;

// Control ids stand for the form's published controls, in declaration order.
constexpr auto Controls = std::to_array<ControlTemplate>({
    {plat::NoControlId, ControlKind::GroupBox, 6, 4, 228, 36, "Alternate WAV file location"},
    {wavLocation, ControlKind::Edit, 12, 18, 160, 12, ""},
    {browseWavLocation, ControlKind::Button, 178, 17, 50, 14, "Browse"},
    {okButton, ControlKind::DefaultButton, 60, 82, 50, 14, "Ok"},
    {cancelButton, ControlKind::Button, 130, 82, 50, 14, "Cancel"},
    {search, ControlKind::CheckBox, 12, 48, 160, 10, "Search alternate locations"},
    {searchSubFolders, ControlKind::CheckBox, 12, 62, 160, 10, "Search Sub Folders"},
});

// Ok and Cancel span 60 to 180, centred in the width of 240. The table lists them before the
// search boxes, which stand higher on the form, so its order is that of the ids enum and not that
// of the screen.
constexpr plat::DialogTemplate Template{"TWavFileLocation", "Wav File Location", 240, 104, "", 8, Controls};

} // namespace

const plat::DialogTemplate& WavFileLocationTemplate() { return Template; }

} // namespace res
