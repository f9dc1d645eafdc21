/*
 * Lays out a form of six tabbed pages as one flat constant table. An entry on a page names that
 * page in its last member; the tab control and the Ok and Cancel buttons name none, as they belong
 * to the form itself. Controls of different pages share the same places, such as the frames that
 * start at 6, 6, so the page number is what keeps them apart. The template wraps the table, and
 * the accessor returns it by reference. Tab captions, page numbers and the ids in the enum must be
 * changed together.
 */
#include "resources/DisplayOptionsTemplate.h"

#include "resources/DisplayOptionsControls.h"

#include <array>

namespace res {
namespace {

using enum display_options::Control;
using plat::ControlKind;
using plat::ControlTemplate;
// For frames and fixed labels, which are placed on a page like other controls but have no id to be
// found by.
constexpr int None = plat::NoControlId;
// Marks the first button of a radio group. By Windows convention the group runs on until the next
// marked control, so without the mark on ticks_none the tick buttons would join wave_utc and
// wave_section, and a choice in one frame would clear the choice in the other.
constexpr std::uint32_t Group = plat::CsGroup;

// Places on the pages count from the page's top left corner.
constexpr std::uint8_t TimePage = 1, AxisPage = 2, OptionsPage = 3, WavePage = 4, TypesPage = 5, EventsPage = 6;

// The members are filled by position, so an entry on a page must write its style even when that is
// 0: with the 0 left out, TimePage would land in the style as 1 and the entry would name no page.
// Page numbers follow the order of the tab captions, which are separated by bars: "Vertical Axis"
// is the second, and its entries carry AxisPage, 2. A new page needs a caption and a number at the
// same position. The two list views get only their place and style here; columns and rows are not
// part of the table.
constexpr auto Controls = std::to_array<ControlTemplate>({
    {tabs, ControlKind::TabControl, 4, 4, 292, 206,
     "Time Axis|Vertical Axis|Options|Waveform|Click Types|Events"},

    {None, ControlKind::GroupBox, 6, 6, 130, 74, "Display Times", 0, TimePage},
    {None, ControlKind::Static, 14, 22, 60, 10, "Start Time", 0, TimePage},
    {start_time, ControlKind::Edit, 80, 20, 46, 12, "", 0, TimePage},
    {None, ControlKind::Static, 14, 40, 60, 10, "Window Length", 0, TimePage},
    {window_length, ControlKind::Edit, 80, 38, 46, 12, "", 0, TimePage},
    {None, ControlKind::Static, 14, 58, 60, 10, "Overlap Time", 0, TimePage},
    {overlap_time, ControlKind::Edit, 80, 56, 46, 12, "", 0, TimePage},
    {None, ControlKind::GroupBox, 144, 6, 130, 92, "Time Format", 0, TimePage},
    {utc_only, ControlKind::RadioButton, 152, 20, 110, 10, "UTC Only", Group, TimePage},
    {section_time_only, ControlKind::RadioButton, 152, 34, 110, 10, "Section Time Only", 0, TimePage},
    {both_times, ControlKind::RadioButton, 152, 48, 110, 10, "Both", 0, TimePage},
    {None, ControlKind::Static, 152, 68, 50, 10, "Time Ticks", 0, TimePage},
    {time_ticks, ControlKind::Edit, 208, 66, 46, 12, "", 0, TimePage},

    {None, ControlKind::GroupBox, 6, 6, 130, 62, "What to Show", 0, AxisPage},
    {show_bearing, ControlKind::RadioButton, 14, 20, 110, 10, "Bearing", Group, AxisPage},
    {show_ici, ControlKind::RadioButton, 14, 34, 110, 10, "Inter Click Interval", 0, AxisPage},
    {show_amplitude, ControlKind::RadioButton, 14, 48, 110, 10, "Amplitude", 0, AxisPage},
    {None, ControlKind::Static, 6, 80, 60, 10, "Maximum ICI", 0, AxisPage},
    {max_ici, ControlKind::Edit, 70, 78, 46, 12, "", 0, AxisPage},
    {None, ControlKind::Static, 120, 80, 40, 10, "seconds", 0, AxisPage},
    {None, ControlKind::Static, 6, 100, 96, 10, "Amplitude Range      Min:", 0, AxisPage},
    {min_db, ControlKind::Edit, 104, 98, 36, 12, "", 0, AxisPage},
    {None, ControlKind::Static, 146, 100, 20, 10, "Max", 0, AxisPage},
    {max_db, ControlKind::Edit, 168, 98, 36, 12, "", 0, AxisPage},
    {None, ControlKind::Static, 208, 100, 20, 10, "dB", 0, AxisPage},
    {None, ControlKind::Static, 6, 122, 96, 10, "Horizontal grid lines", 0, AxisPage},
    {grid_lines, ControlKind::Edit, 104, 120, 36, 12, "", 0, AxisPage},

    {None, ControlKind::GroupBox, 6, 6, 110, 56, "Click Scale", 0, OptionsPage},
    {None, ControlKind::Static, 14, 22, 40, 10, "Width", 0, OptionsPage},
    {width_scale, ControlKind::Edit, 60, 20, 40, 12, "", 0, OptionsPage},
    {None, ControlKind::Static, 14, 40, 40, 10, "Height", 0, OptionsPage},
    {height_scale, ControlKind::Edit, 60, 38, 40, 12, "", 0, OptionsPage},
    {None, ControlKind::GroupBox, 124, 6, 156, 86, "Display", 0, OptionsPage},
    {whale_colours, ControlKind::CheckBox, 132, 20, 140, 10, "Show Whale Colours", 0, OptionsPage},
    {advanced_selection, ControlKind::CheckBox, 132, 34, 140, 10, "Advanced Area Selection", 0, OptionsPage},
    {highlight_tracked, ControlKind::CheckBox, 132, 48, 140, 10, "Highlight Tracked Clicks", 0, OptionsPage},
    {hover_popup, ControlKind::CheckBox, 132, 62, 140, 10, "Show Pop-up Click Info", 0, OptionsPage},
    {filtered_amplitude, ControlKind::CheckBox, 132, 76, 140, 10, "Use filtered amplitude values", 0, OptionsPage},

    {None, ControlKind::GroupBox, 6, 6, 90, 48, "Time Format", 0, WavePage},
    {wave_utc, ControlKind::RadioButton, 14, 20, 70, 10, "UTC", Group, WavePage},
    {wave_section, ControlKind::RadioButton, 14, 34, 70, 10, "Section", 0, WavePage},
    {None, ControlKind::GroupBox, 104, 6, 170, 62, "Time Ticks", 0, WavePage},
    {ticks_none, ControlKind::RadioButton, 112, 20, 70, 10, "None", Group, WavePage},
    {ticks_ms, ControlKind::RadioButton, 112, 34, 70, 10, "Milliseconds", 0, WavePage},
    {ticks_bins, ControlKind::RadioButton, 112, 48, 70, 10, "ADC Bins", 0, WavePage},
    {None, ControlKind::Static, 196, 34, 24, 10, "Unit", 0, WavePage},
    {tick_spacing, ControlKind::Edit, 222, 32, 40, 12, "", 0, WavePage},
    {None, ControlKind::GroupBox, 6, 74, 130, 76, "View", 0, WavePage},
    {view_stereo, ControlKind::RadioButton, 14, 88, 110, 10, "Stereo Waveforms", Group, WavePage},
    {view_phase, ControlKind::RadioButton, 14, 102, 110, 10, "Phase delayed", 0, WavePage},
    {view_both, ControlKind::RadioButton, 14, 116, 110, 10, "Both", 0, WavePage},
    {view_filtered, ControlKind::CheckBox, 14, 132, 110, 10, "Filtered", 0, WavePage},
    {None, ControlKind::GroupBox, 144, 74, 130, 62, "Measurement", 0, WavePage},
    {measure_none, ControlKind::RadioButton, 152, 88, 110, 10, "None", Group, WavePage},
    {measure_lines, ControlKind::RadioButton, 152, 102, 110, 10, "Lines", 0, WavePage},
    {measure_xcorr, ControlKind::RadioButton, 152, 116, 110, 10, "Cross Correlation", 0, WavePage},

    {type_list, ControlKind::ListView, 6, 6, 274, 108, "",
     plat::CsCheckBoxes | plat::CsGridLines, TypesPage},
    {select_all_types, ControlKind::Button, 6, 118, 54, 14, "Select All", 0, TypesPage},
    {clear_types, ControlKind::Button, 66, 118, 54, 14, "Clear All", 0, TypesPage},
    {show_echoes, ControlKind::CheckBox, 140, 120, 100, 10, "Show Echos", 0, TypesPage},
    {None, ControlKind::GroupBox, 6, 138, 274, 46, "Combining Events and Click Types", 0, TypesPage},
    {plot_and, ControlKind::RadioButton, 14, 152, 200, 10, "Plot 'AND' of Event and Click types", Group, TypesPage},
    {plot_or, ControlKind::RadioButton, 14, 166, 200, 10, "Plot 'OR' of Event and Click types", 0, TypesPage},

    {event_list, ControlKind::ListView, 6, 6, 274, 138, "",
     plat::CsCheckBoxes | plat::CsGridLines | plat::CsShowSelAlways, EventsPage},
    {select_all_events, ControlKind::Button, 6, 148, 54, 14, "Select All", 0, EventsPage},
    {clear_events, ControlKind::Button, 66, 148, 54, 14, "Clear All", 0, EventsPage},
    {show_unassigned, ControlKind::CheckBox, 140, 150, 120, 10, "Show Unassigned Clicks", 0, EventsPage},

    {okbutton, ControlKind::DefaultButton, 182, 214, 54, 14, "Ok"},
    {cancelbutton, ControlKind::Button, 242, 214, 54, 14, "Cancel"},
});

// The tab control covers 4 to 296 across and 4 to 210 down, and the buttons 214 to 228 down,
// within 300 by 234. The lowest page content ends at 138 + 46 = 184 from the page's top, so 206 -
// 184 = 22 units remain for the tab strip and borders. A taller page needs a taller tab control,
// lower buttons and a higher form.
constexpr plat::DialogTemplate Template{"TDisplayOptionsForm", "Display Options", 300, 234, "", 8, Controls};

} // namespace

const plat::DialogTemplate& DisplayOptionsTemplate() { return Template; }

} // namespace res
