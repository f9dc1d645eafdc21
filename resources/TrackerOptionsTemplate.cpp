/*
 * Describes the "Manual Tracking" dialog entirely as compile-time data: a mode box with three
 * radio buttons and an update interval, a box for a path with its Browse button, and a row of
 * buttons below. The template refers to the control table, and the function hands out that one
 * constant by reference, so a caller needs no copy and has nothing to free.
 */
#include "resources/MapTemplates.h"

#include "platform/core/Seams.h"
#include "resources/TrackerOptionsControls.h"

#include <array>

namespace res {
namespace {

using enum tracker_options::Control;
using plat::ControlKind;
using plat::ControlTemplate;
constexpr int None = plat::NoControlId;

// Positions are tight: the path field ends at 14 + 148 = 162, four units before Browse at 166, so
// widening one means moving the other.
constexpr auto Controls = std::to_array<ControlTemplate>({
    {None, ControlKind::GroupBox, 6, 4, 212, 64, "Manual Tracking Mode"},
    {NoTracking, ControlKind::RadioButton, 14, 16, 180, 10, "No Tracking", plat::CsGroup},
    {SendTracked, ControlKind::RadioButton, 14, 30, 180, 10, "Send Tracked Clicks to Quorvex"},
    {PlotTracked, ControlKind::RadioButton, 14, 44, 100, 10, "Plot Tracked Clicks"},
    {None, ControlKind::Static, 118, 45, 44, 10, "Update every"},
    {Interval, ControlKind::Edit, 164, 43, 20, 12, "", plat::CsNumber},
    {None, ControlKind::Static, 186, 45, 30, 10, "seconds"},
    {None, ControlKind::GroupBox, 6, 72, 212, 36, "Location of NMEA server programme"},
    {ServerPath, ControlKind::Edit, 14, 86, 148, 12, ""},
    {Browse, ControlKind::Button, 166, 85, 44, 14, "Browse"},
    {plat::IDOK, ControlKind::DefaultButton, 6, 116, 54, 14, "OK"},
    {plat::IDCANCEL, ControlKind::Button, 78, 116, 54, 14, "Cancel"},
    {Help, ControlKind::Button, 164, 116, 54, 14, "Help"},
});

constexpr plat::DialogTemplate Template{"TRACKEROPTIONS", "Manual Tracking", 224, 136, "", 8, Controls};

} // namespace

const plat::DialogTemplate& TrackerOptionsTemplate() { return Template; }

} // namespace res
