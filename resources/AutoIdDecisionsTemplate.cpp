/*
 * Lays out a settings page as constant data: two group boxes with three captioned edits each,
 * handed out by reference. The edits carry the ids by which code reaches them; captions and boxes
 * share NoControlId, so no id tells those apart.
 */
#include "resources/AutoIdTemplates.h"

#include "resources/AutoIdDecisionsControls.h"

#include <array>

namespace res {
namespace {

using plat::ControlKind;
using plat::ControlTemplate;

// The second box repeats the first 68 units lower, so a row moved in one needs the same move in
// the other: the captions at 18, 34 and 50 return at 86, 102 and 118.
constexpr auto Controls = std::to_array<ControlTemplate>({
    {plat::NoControlId, ControlKind::GroupBox, 6, 4, 218, 62, "Sperm Whales"},
    {plat::NoControlId, ControlKind::Static, 14, 18, 130, 10, "Minimum Inter-Click Interval (s)"},
    {IdcSpermMinIci, ControlKind::Edit, 150, 16, 60, 12, ""},
    {plat::NoControlId, ControlKind::Static, 14, 34, 130, 10, "Maximum Inter-Click Interval"},
    {IdcSpermMaxIci, ControlKind::Edit, 150, 32, 60, 12, ""},
    {plat::NoControlId, ControlKind::Static, 14, 50, 130, 10, "Minimum number of clicks"},
    {IdcSpermMinClicks, ControlKind::Edit, 150, 48, 60, 12, ""},
    {plat::NoControlId, ControlKind::GroupBox, 6, 72, 218, 62, "Other Species"},
    {plat::NoControlId, ControlKind::Static, 14, 86, 130, 10, "Minimum Inter-Click Interval (s)"},
    {IdcOtherMinIci, ControlKind::Edit, 150, 84, 60, 12, ""},
    {plat::NoControlId, ControlKind::Static, 14, 102, 130, 10, "Maximum Inter-Click Interval"},
    {IdcOtherMaxIci, ControlKind::Edit, 150, 100, 60, 12, ""},
    {plat::NoControlId, ControlKind::Static, 14, 118, 130, 10, "Minimum number of clicks"},
    {IdcOtherMinClicks, ControlKind::Edit, 150, 116, 60, 12, ""},
});

// The height of 142 leaves 8 below the second box, which ends at 72 + 62 = 134.
constexpr plat::DialogTemplate Template{"AutoIdDecisions", "Species Id", 230, 142, "", 8, Controls};

} // namespace

const plat::DialogTemplate& AutoIdDecisionsTemplate() { return Template; }

} // namespace res
