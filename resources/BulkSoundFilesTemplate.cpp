/*
 * Lays out the form as constant data: three boxes from top to bottom, with the command buttons
 * below. The two radio buttons are one choice: CsGroup on the first opens the group, and the
 * second follows without it. Stop begins disabled, so the form's code has to enable it before it
 * can be pressed. The rows here are not in Tab order: the command buttons come first in the array,
 * yet TabOrder puts them last, because they stand outside the boxes and below everything else.
 */
#include "resources/ReAnalysisTemplates.h"

#include "resources/BulkSoundFilesControls.h"

#include <array>

namespace res {
namespace {

using enum bulk_sound_files::Control;
using plat::ControlKind;
using plat::ControlTemplate;
// Several rows share this value, so it cannot serve to find a control.
constexpr int None = plat::NoControlId;

// Control ids stand for the form's published controls, in declaration order.
constexpr auto Controls = std::to_array<ControlTemplate>({
    {buttonStart, ControlKind::DefaultButton, 8, 246, 54, 14, "Start"},
    {buttonStop, ControlKind::Button, 68, 246, 54, 14, "Stop", plat::CsDisabled},
    {buttonClose, ControlKind::Button, 206, 246, 54, 14, "Close"},
    {None, ControlKind::GroupBox, 6, 4, 256, 80, "Data Location"},
    {None, ControlKind::Static, 14, 16, 200, 8, "Sound file directory for input"},
    {soundDir, ControlKind::Edit, 14, 26, 196, 12, ""},
    {selectSoundDir, ControlKind::Button, 214, 25, 40, 14, "Select"},
    {None, ControlKind::Static, 14, 42, 200, 8, "Click file directory for output"},
    {clickDir, ControlKind::Edit, 14, 52, 196, 12, ""},
    {selectClickDir, ControlKind::Button, 214, 51, 40, 14, "Select"},
    {includeSubFolders, ControlKind::CheckBox, 14, 68, 120, 10, "Include Sub Folders"},
    {None, ControlKind::GroupBox, 6, 88, 256, 36, "Options"},
    {playback, ControlKind::RadioButton, 14, 98, 240, 10, "Play back sound through sound card while analysing", plat::CsGroup},
    {noplayback, ControlKind::RadioButton, 14, 110, 240, 10, "Analyse as fast as possible (no sound playback)"},
    {None, ControlKind::GroupBox, 6, 128, 256, 112, "Progress"},
    {currentFile, ControlKind::Static, 14, 140, 150, 8, "Current File"},
    {currentPos, ControlKind::Static, 170, 140, 40, 8, ""},
    {fileLength, ControlKind::Static, 214, 140, 40, 8, ""},
    {fileProgress, ControlKind::ProgressBar, 14, 152, 240, 10, ""},
    {overallText, ControlKind::Static, 14, 166, 174, 8, ""},
    {speedText, ControlKind::Static, 192, 166, 62, 8, ""},
    {overallProgress, ControlKind::ProgressBar, 14, 176, 240, 10, ""},
    // The skipped files with their reasons, which can be long: every one
    // can be read, scrolled to when there are many.
    {skippedText, ControlKind::Edit, 14, 190, 240, 44, "", plat::CsMultiline | plat::CsReadOnly},
});

// The Progress box ends at 128 + 112 = 240 and the buttons at 246 + 14 = 260, within the height of
// 266; making the skipped-files field much taller means moving all three.
constexpr plat::DialogTemplate Template{"TBulkSoundFiles", "Bulk Sound File Analysis", 268, 266, "", 8, Controls};

} // namespace

const plat::DialogTemplate& BulkSoundFilesTemplate() { return Template; }

} // namespace res
