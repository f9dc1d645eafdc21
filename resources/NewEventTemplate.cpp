/*
 * Lays out the form that describes one event: its number, species, colour, animal counts, comment
 * and a link to another event. The rows take their ids from new_event::Control, and
 * NewEventTemplate() returns the finished constant.
 */
#include "resources/EventFormTemplates.h"

#include "resources/NewEventControls.h"

#include <array>

namespace res {
namespace {

using enum new_event::Control;
using plat::ControlKind;
using plat::ControlTemplate;
// For captions and the frame; the controls that hold data or close the form have ids.
constexpr int None = plat::NoControlId;

// Control ids stand for the form's published controls, in declaration order.
constexpr auto Controls = std::to_array<ControlTemplate>({
    {None, ControlKind::Static, 8, 9, 60, 9, "Event Number"},
    {event_number, ControlKind::Edit, 72, 7, 40, 12, "", plat::CsReadOnly},
    {None, ControlKind::Static, 8, 25, 60, 9, "Type / Species"},
    {species_list, ControlKind::DropDownList, 72, 23, 172, 120, ""},
    {colour_list, ControlKind::ListView, 8, 42, 58, 132, "", plat::CsShowSelAlways},
    {None, ControlKind::GroupBox, 72, 40, 172, 32, "Estimated number of animals"},
    {None, ControlKind::Static, 78, 55, 16, 9, "Min"},
    {minNumber, ControlKind::Edit, 96, 53, 30, 12, "0", plat::CsRight},
    {None, ControlKind::Static, 132, 55, 18, 9, "Best"},
    {bestNumber, ControlKind::Edit, 152, 53, 30, 12, "0", plat::CsRight},
    {None, ControlKind::Static, 188, 55, 18, 9, "Max"},
    {maxNumber, ControlKind::Edit, 208, 53, 30, 12, "0", plat::CsRight},
    {None, ControlKind::Static, 72, 78, 60, 9, "Comment"},
    {event_comment, ControlKind::Edit, 72, 88, 172, 52, "", plat::CsMultiline | plat::CsEnterToParent},
    {None, ControlKind::Static, 72, 146, 90, 9, "Link to other event"},
    {linkEvent, ControlKind::DropDownList, 72, 156, 110, 100, ""},
    {None, ControlKind::Static, 190, 146, 54, 9, "Confidence"},
    {linkConfidence, ControlKind::Edit, 190, 156, 54, 12, "0", plat::CsRight},
    {okbutton, ControlKind::DefaultButton, 130, 182, 54, 14, "Ok"},
    {cancelbutton, ControlKind::Button, 190, 182, 54, 14, "Cancel"},
});

// Rows keep to a right edge of 244, which leaves 8 of the width of 252. The linkEvent list looks
// too tall, reaching 156 + 100 = 256 in a form 202 high, but as in Windows a drop-down's height
// takes in its opened list. The three counts and the confidence start as "0", so they are not
// empty before the user types.
constexpr plat::DialogTemplate Template{"TNewEvent", "New Event", 252, 202, "", 8, Controls};

} // namespace

const plat::DialogTemplate& NewEventTemplate() { return Template; }

} // namespace res
