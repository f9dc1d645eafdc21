/*
 * Describes the form that sets up text output: which clicks and events on the left, the time
 * format at the upper right and the information to write below it. The items form one flat
 * constant table, and the accessor returns the template that wraps it. Which item belongs to which
 * frame follows only from the coordinates.
 */
#include "resources/TextOutputTemplates.h"

#include "resources/TextOutputOptionsControls.h"

#include <array>

namespace res {
namespace {

using enum text_output_options::Control;
using plat::ControlKind;
using plat::ControlTemplate;
// Stands for the id of frames and plain labels, which keeps the rows of the table short.
constexpr int None = plat::NoControlId;

// Control ids stand for the form's published controls, in declaration order.
constexpr auto Controls = std::to_array<ControlTemplate>({
    {None, ControlKind::GroupBox, 6, 4, 262, 208, "Which Data"},
    {select_screen, ControlKind::RadioButton, 14, 16, 120, 10, "Current Screen / Zoom Area"},
    {select_section, ControlKind::RadioButton, 14, 28, 120, 10, "Whole Section"},
    {tracked_only, ControlKind::CheckBox, 160, 16, 96, 10, "Tracked Clicks Only"},
    {unasigned, ControlKind::CheckBox, 160, 28, 96, 10, "Unasigned Clicks"},
    {echos, ControlKind::CheckBox, 160, 40, 96, 10, "Echos"},
    {None, ControlKind::Static, 14, 54, 120, 8, "Select Events for Output"},
    {event_list, ControlKind::ListView, 14, 64, 246, 124, "", plat::CsCheckBoxes},
    {select_all, ControlKind::Button, 14, 192, 56, 14, "Select All"},
    {select_none, ControlKind::Button, 76, 192, 56, 14, "Select None"},
    {ok_button, ControlKind::DefaultButton, 340, 196, 56, 14, "Ok"},
    {cancel_button, ControlKind::Button, 402, 196, 56, 14, "Cancel"},
    {None, ControlKind::GroupBox, 274, 4, 190, 84, "Time Format"},
    {time_datetime, ControlKind::RadioButton, 282, 16, 176, 10, "Date and time (YYYY-MM-DD HH:MM:SS)"},
    {time_time, ControlKind::RadioButton, 282, 28, 176, 10, "Day Time (HH:MM:SS)"},
    {time_section, ControlKind::RadioButton, 282, 40, 176, 10, "Section Time (SSS.SSS)"},
    {time_other, ControlKind::RadioButton, 282, 52, 176, 10, "Other, eg. DD/MM/YY HH:MM:SS.sss"},
    {time_format, ControlKind::Edit, 294, 66, 162, 12, ""},
    {None, ControlKind::GroupBox, 274, 92, 190, 96, "Select Information"},
    {op_ici, ControlKind::CheckBox, 282, 104, 96, 10, "Inter Click Interval"},
    {op_bearing, ControlKind::CheckBox, 282, 116, 96, 10, "Click Bearing"},
    {op_amplitude, ControlKind::CheckBox, 282, 128, 96, 10, "Click Amplitude"},
    {op_ipi, ControlKind::CheckBox, 282, 140, 96, 10, "Inter Pulse Interval"},
    {op_codainfo, ControlKind::CheckBox, 282, 152, 96, 10, "Coda Information"},
    {op_tantheta, ControlKind::CheckBox, 282, 164, 96, 10, "1/tan(Bearing)"},
    {op_times, ControlKind::RadioButton, 386, 104, 72, 10, "Times"},
    {op_waveform, ControlKind::RadioButton, 386, 116, 72, 10, "Waveforms"},
    {op_codasonly, ControlKind::CheckBox, 386, 140, 72, 10, "Codas Only"},
});

// The width of 470 holds two columns: the left frame ends at x 6 + 262 = 268, the right ones run
// from 274 to 464. The height of 216 is set by the left frame, which ends at y 212; Ok and Cancel
// sit at y 196, under the right frames, which end at 188. A taller event list needs a taller left
// frame and dialog, and the two Select buttons moved down.
constexpr plat::DialogTemplate Template{"TTOutputOptions", "Text File Output", 470, 216, "", 8, Controls};

} // namespace

// The reference is to a constant with static storage, so it stays valid for the whole run and is
// the same object on every call.
const plat::DialogTemplate& TextOutputOptionsTemplate() { return Template; }

} // namespace res
