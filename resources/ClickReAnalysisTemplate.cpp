/*
 * Lays out the form as a constant table of controls and wraps it in a template that the accessor
 * returns by reference. Code reaches a control by its id, so the entries and the enum of ids must
 * change together. The four choices of data form one radio group: analMarked opens it with
 * CsGroup, and the other three must follow it directly in the table.
 */
#include "resources/ReAnalysisTemplates.h"

#include "resources/ClickReAnalysisControls.h"

#include <array>

namespace res {
namespace {

using enum click_reanalysis::Control;
using plat::ControlKind;
using plat::ControlTemplate;
// Shared by the frames and fixed labels, which therefore cannot be told apart by id.
constexpr int None = plat::NoControlId;

// Control ids stand for the form's published controls, in declaration order.
constexpr auto Controls = std::to_array<ControlTemplate>({
    {None, ControlKind::GroupBox, 6, 4, 150, 104, "Jobs"},
    {DoBearings, ControlKind::CheckBox, 14, 16, 130, 10, "Recalculate Bearing"},
    {DoAmplitude, ControlKind::CheckBox, 14, 30, 130, 10, "Recalculate Amplitude"},
    {DoSpeciesId, ControlKind::CheckBox, 14, 44, 90, 10, "Run Click Species Id"},
    {SpeciesIdSettings, ControlKind::Button, 104, 42, 44, 14, "Settings"},
    {filtersButton, ControlKind::Button, 104, 60, 44, 14, "Filters"},
    {rewriteEffort, ControlKind::CheckBox, 14, 88, 138, 10, "Re-write effort in database"},
    {fileProgress, ControlKind::ProgressBar, 6, 130, 314, 10, ""},
    {dirProgress, ControlKind::ProgressBar, 6, 144, 314, 10, ""},
    {None, ControlKind::Static, 6, 118, 150, 8, "Analysis Progress ..."},
    {runButton, ControlKind::DefaultButton, 206, 162, 54, 14, "Run Now"},
    {closeButton, ControlKind::Button, 266, 162, 54, 14, "Cancel"},
    {None, ControlKind::GroupBox, 162, 4, 158, 104, "Select Data"},
    {analMarked, ControlKind::RadioButton, 170, 16, 140, 10, "Only clicks in marked area", plat::CsGroup},
    {analSection, ControlKind::RadioButton, 170, 28, 140, 10, "Current section"},
    {analFile, ControlKind::RadioButton, 170, 40, 140, 10, "Current File"},
    {analDirectory, ControlKind::RadioButton, 170, 52, 140, 10, "Current Directory"},
    {dirName, ControlKind::Edit, 170, 66, 142, 12, ""},
    {dirSelect, ControlKind::Button, 258, 84, 54, 14, "Select ..."},
    {None, ControlKind::Static, 170, 88, 24, 8, "Filter"},
    {filterName, ControlKind::Edit, 196, 86, 56, 12, "*.clk"},
});

// The size leaves a margin of 6 on the right and below: the right frame ends at 162 + 158 = 320 of
// 326, the buttons at 162 + 14 = 176 of 182.
constexpr plat::DialogTemplate Template{"TClickReAnalysis", "Individual Click Analysis", 326, 182, "", 8, Controls};

} // namespace

const plat::DialogTemplate& ClickReAnalysisTemplate() { return Template; }

} // namespace res
