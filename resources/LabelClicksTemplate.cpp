/*
 * Lays out the form for assigning clicks to an event: a list on top, event buttons and click flags
 * below, then a choice of time period. The rows take their ids from label_clicks::Control, and
 * LabelClicksTemplate() returns the result. Other forms use 101 and up for their own controls too,
 * so an id has meaning only together with its form.
 */
#include "resources/EventFormTemplates.h"

#include "resources/LabelClicksControls.h"

#include <array>

namespace res {
namespace {

using enum label_clicks::Control;
using plat::ControlKind;
using plat::ControlTemplate;
// Marks the rows that have no id of their own, here the time period frame and the "Minutes"
// caption.
constexpr int None = plat::NoControlId;

// Control ids stand for the form's published controls, in declaration order.
constexpr auto Controls = std::to_array<ControlTemplate>({
    {event_list, ControlKind::ListView, 6, 6, 388, 122, "", plat::CsGridLines | plat::CsShowSelAlways},
    {store_where, ControlKind::Static, 6, 133, 180, 9, "Internal .clk file storage", plat::CsBold},
    {new_event, ControlKind::Button, 6, 146, 60, 14, "New Event"},
    {edit_button, ControlKind::Button, 6, 146, 60, 14, "Edit Event"},
    {delete_button, ControlKind::Button, 72, 146, 60, 14, "Delete Event"},
    {null_event, ControlKind::RadioButton, 6, 166, 110, 10, "Not part of any event", plat::CsGroup},
    {any_event, ControlKind::RadioButton, 6, 178, 110, 10, "any event", plat::CsHidden},
    {isEcho, ControlKind::CheckBox, 140, 146, 50, 10, "Echo(s)"},
    {isCreak, ControlKind::CheckBox, 140, 158, 50, 10, "Creak"},
    {isClang, ControlKind::CheckBox, 140, 170, 50, 10, "Clang"},
    {isSlow, ControlKind::CheckBox, 140, 182, 50, 10, "Slow"},
    {None, ControlKind::GroupBox, 196, 134, 136, 66, "Time Period"},
    {select_all, ControlKind::RadioButton, 204, 146, 70, 10, "All Events", plat::CsGroup},
    {select_file, ControlKind::RadioButton, 204, 158, 70, 10, "This File Only"},
    {select_section, ControlKind::RadioButton, 204, 170, 80, 10, "This Section Only"},
    {select_within, ControlKind::RadioButton, 204, 183, 36, 10, "Within"},
    {minutes_range, ControlKind::Edit, 242, 182, 34, 12, "60", plat::CsRight},
    {None, ControlKind::Static, 280, 184, 40, 9, "Minutes"},
    {okbutton, ControlKind::DefaultButton, 340, 140, 54, 14, "Ok"},
    {cancelbutton, ControlKind::Button, 340, 158, 54, 14, "Cancel"},
});

// New Event and Edit Event share the rectangle at 6, 146, so if both were visible one would cover
// the other. CsGroup on null_event and on select_all keeps the event choice and the period choice
// as separate radio sets.
constexpr plat::DialogTemplate Template{"TLabelClicks", "Label Click(s)", 400, 206, "", 8, Controls};

} // namespace

const plat::DialogTemplate& LabelClicksTemplate() { return Template; }

} // namespace res
