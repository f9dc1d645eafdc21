/*
 * Lays out the "Auto Id" page as constant data. Controls holds the page's items, Template joins
 * them with the name, title and size, and the accessor hands out a reference to that one object.
 * Labels and frames carry NoControlId, so only the edits and radio buttons can be reached by an id
 * of their own.
 */
#include "resources/OfflineIdTemplate.h"

#include "resources/OfflineIdControls.h"

#include <array>

namespace res {
namespace {

using plat::ControlKind;
using plat::ControlTemplate;
using plat::NoControlId;

// CsGroup opens a radio group that runs up to the next item with the flag, so Top Hat/Gaussian and
// Constant/Differential are two separate choices; without it on Constant the four buttons would
// form one. Each label stands directly before its edit, since in Windows dialogs a label's & key
// moves to the item that follows.
constexpr auto Controls = std::to_array<ControlTemplate>({
    {NoControlId, ControlKind::GroupBox, 6, 4, 218, 130, "Click Matching"},
    {NoControlId, ControlKind::Static, 14, 20, 110, 10, "&Spectrum update"},
    {IdcSpectrumUpdate, ControlKind::Edit, 150, 18, 40, 12, ""},
    {NoControlId, ControlKind::Static, 14, 36, 110, 10, "&Amplitude difference"},
    {IdcAmplitudeDifference, ControlKind::Edit, 150, 34, 40, 12, ""},
    {NoControlId, ControlKind::Static, 14, 52, 110, 10, "&Bearing difference"},
    {IdcBearingDifference, ControlKind::Edit, 150, 50, 40, 12, ""},
    {IdcTopHat, ControlKind::RadioButton, 20, 66, 80, 10, "Top Hat", plat::CsGroup},
    {IdcGaussian, ControlKind::RadioButton, 20, 80, 80, 10, "Gaussian"},
    {IdcConstant, ControlKind::RadioButton, 120, 66, 80, 10, "Constant", plat::CsGroup},
    {IdcDifferential, ControlKind::RadioButton, 120, 80, 80, 10, "Differential"},
    {NoControlId, ControlKind::Static, 14, 100, 120, 10, "Spectrum/bearing &weighting"},
    {IdcWeighting, ControlKind::Edit, 150, 98, 40, 12, ""},
    {NoControlId, ControlKind::Static, 14, 116, 120, 10, "Acceptance t&hreshold"},
    {IdcAcceptance, ControlKind::Edit, 150, 114, 40, 12, ""},
    {NoControlId, ControlKind::GroupBox, 6, 140, 218, 48, "Echo Detection"},
    {NoControlId, ControlKind::Static, 14, 156, 110, 10, "&Time Window"},
    {IdcEchoWindow, ControlKind::Edit, 150, 154, 40, 12, ""},
    {NoControlId, ControlKind::Static, 14, 172, 110, 10, "&Correlation"},
    {IdcEchoCorrelation, ControlKind::Edit, 150, 170, 40, 12, ""},
});

constexpr plat::DialogTemplate Template{"RunParams", "Auto Id", 230, 196, "", 8, Controls};

} // namespace

const plat::DialogTemplate& OfflineIdTemplate() { return Template; }

} // namespace res
