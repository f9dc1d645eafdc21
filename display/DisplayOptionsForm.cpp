/*
 * Shows the display settings on a tabbed form and takes them back when the operator accepts.
 * FormCreate fills the controls from g_DisplayParams, mostly through tables that pair a control
 * with a getter and a setter; GetValues runs the same tables the other way into a working copy.
 * The copy replaces g_DisplayParams only after every check has passed, and OkButtonClick then
 * saves it. The event and type lists are different: their check marks go straight into the event
 * and type objects, so they are written after the last possible refusal.
 */
#include "display/DisplayOptionsForm.h"

#include "acquisition/windows/DetectionSheetPage.h"
#include "app/NumberPicture.h"
#include "display/BTPlot.h"
#include "session/ClickIdSettings.h"
#include "session/DecimalText.h"
#include "identification/EventImageLists.h"
#include "identification/EventListRow.h"
#include "model/OpenFileState.h"
#include "model/SettingsBlocks.h"
#include "platform/ui/ListView.h"
#include "resources/DisplayOptionsTemplate.h"
#include "session/Events.h"
#include "session/OfflineEvent.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <iterator>
#include <utility>

namespace {

// Outlives the form, so the next one opens on the same tab. GetValues sets it only on success; a
// refused or abandoned form leaves it as it was.
int g_rememberedPage = 0;

// Edits of whole numbers and the fields they show.
struct IntegerEdit {
    int id;
    // Getters widen to long, so one table can serve fields of different widths; the setters cast
    // back to the field's own type.
    long (*get)(const DisplayParams&);
    void (*set)(DisplayParams&, long);
};
// GetValues reads the edits in this order, and the first that is not a number is the one refused.
// The start time, maximum ICI and grid lines are handled apart: the first two take decimals, and
// the last belongs to a different field for each axis.
constexpr IntegerEdit kIntegerEdits[] = {
    {TDisplayOptionsForm::window_length, [](const DisplayParams& p) -> long { return p.windowLength; },
     [](DisplayParams& p, long v) { p.windowLength = static_cast<std::int32_t>(v); }},
    {TDisplayOptionsForm::overlap_time, [](const DisplayParams& p) -> long { return p.overlap; },
     [](DisplayParams& p, long v) { p.overlap = static_cast<std::int32_t>(v); }},
    {TDisplayOptionsForm::time_ticks, [](const DisplayParams& p) -> long { return p.timeTicks; },
     [](DisplayParams& p, long v) { p.timeTicks = static_cast<std::int16_t>(v); }},
    {TDisplayOptionsForm::max_db, [](const DisplayParams& p) -> long { return p.maxAmplitude; },
     [](DisplayParams& p, long v) { p.maxAmplitude = static_cast<std::int16_t>(v); }},
    {TDisplayOptionsForm::min_db, [](const DisplayParams& p) -> long { return p.minAmplitude; },
     [](DisplayParams& p, long v) { p.minAmplitude = static_cast<std::int16_t>(v); }},
    {TDisplayOptionsForm::width_scale, [](const DisplayParams& p) -> long { return p.clickWidth; },
     [](DisplayParams& p, long v) { p.clickWidth = static_cast<std::int32_t>(v); }},
    {TDisplayOptionsForm::height_scale, [](const DisplayParams& p) -> long { return p.clickHeight; },
     [](DisplayParams& p, long v) { p.clickHeight = static_cast<std::int32_t>(v); }},
    {TDisplayOptionsForm::tick_spacing, [](const DisplayParams& p) -> long { return p.waveTickSpacing; },
     [](DisplayParams& p, long v) { p.waveTickSpacing = static_cast<std::int16_t>(v); }},
};

// The edits' names in refusals, as their labels on the form read.
constexpr std::pair<int, const char*> kLabels[] = {
    {TDisplayOptionsForm::start_time, "Start Time"},       {TDisplayOptionsForm::window_length, "Window Length"},
    {TDisplayOptionsForm::overlap_time, "Overlap Time"},   {TDisplayOptionsForm::time_ticks, "Time Ticks"},
    {TDisplayOptionsForm::max_ici, "Maximum ICI"},         {TDisplayOptionsForm::min_db, "Amplitude Range Min"},
    {TDisplayOptionsForm::max_db, "Amplitude Range Max"},  {TDisplayOptionsForm::grid_lines, "Horizontal grid lines"},
    {TDisplayOptionsForm::width_scale, "Click Scale Width"}, {TDisplayOptionsForm::height_scale, "Click Scale Height"},
    {TDisplayOptionsForm::tick_spacing, "Time Ticks Unit"},
};

// Check boxes and their 0/1 fields.
struct CheckField {
    int id;
    int (*get)(const DisplayParams&);
    void (*set)(DisplayParams&, int);
};
// The getters reduce a nonzero field to 1, and the setters are handed 0 or 1. A new check box with
// a plain flag needs only a row here, since FormCreate and GetValues both walk the table.
constexpr CheckField kChecks[] = {
    {TDisplayOptionsForm::whale_colours, [](const DisplayParams& p) { return int(p.showColours != 0); },
     [](DisplayParams& p, int v) { p.showColours = static_cast<std::uint32_t>(v); }},
    {TDisplayOptionsForm::advanced_selection, [](const DisplayParams& p) { return int(p.advancedSelection != 0); },
     [](DisplayParams& p, int v) { p.advancedSelection = static_cast<std::uint8_t>(v); }},
    {TDisplayOptionsForm::highlight_tracked, [](const DisplayParams& p) { return int(p.highlightTracked != 0); },
     [](DisplayParams& p, int v) { p.highlightTracked = static_cast<std::uint8_t>(v); }},
    {TDisplayOptionsForm::hover_popup, [](const DisplayParams& p) { return int(p.showClickInfo != 0); },
     [](DisplayParams& p, int v) { p.showClickInfo = static_cast<std::uint8_t>(v); }},
    {TDisplayOptionsForm::filtered_amplitude, [](const DisplayParams& p) { return int(p.filteredAmplitudes != 0); },
     [](DisplayParams& p, int v) { p.filteredAmplitudes = static_cast<std::uint8_t>(v); }},
    {TDisplayOptionsForm::view_filtered, [](const DisplayParams& p) { return int(p.waveFiltered != 0); },
     [](DisplayParams& p, int v) { p.waveFiltered = static_cast<std::uint8_t>(v); }},
    {TDisplayOptionsForm::show_echoes, [](const DisplayParams& p) { return int(p.showEchoes != 0); },
     [](DisplayParams& p, int v) { p.showEchoes = static_cast<std::uint32_t>(v); }},
    {TDisplayOptionsForm::show_unassigned, [](const DisplayParams& p) { return int(p.showUnassigned != 0); },
     [](DisplayParams& p, int v) { p.showUnassigned = static_cast<std::uint8_t>(v); }},
};

// Radio groups: the value each radio stands for; none checked reads 0.
struct RadioGroup {
    std::array<int, 3> ids;       // 0: no third radio
    // Matched to ids by position; the entry beside an id of 0 is not used.
    std::array<int, 3> values;
    int (*get)(const DisplayParams&);
    void (*set)(DisplayParams&, int);
};
constexpr RadioGroup kRadioGroups[] = {
    {{TDisplayOptionsForm::utc_only, TDisplayOptionsForm::section_time_only, TDisplayOptionsForm::both_times},
     {0, 1, 2}, [](const DisplayParams& p) -> int { return p.timeShown; },
     [](DisplayParams& p, int v) { p.timeShown = static_cast<std::int16_t>(v); }},
    {{TDisplayOptionsForm::show_bearing, TDisplayOptionsForm::show_ici, TDisplayOptionsForm::show_amplitude},
     {AxisBearing, AxisIci, AxisAmplitude}, [](const DisplayParams& p) { return static_cast<int>(p.verticalAxis); },
     [](DisplayParams& p, int v) { p.verticalAxis = static_cast<std::uint32_t>(v); }},
    {{TDisplayOptionsForm::wave_utc, TDisplayOptionsForm::wave_section, 0},
     {0, 1, 0}, [](const DisplayParams& p) -> int { return p.waveTimeFormat; },
     [](DisplayParams& p, int v) { p.waveTimeFormat = static_cast<std::uint8_t>(v); }},
    {{TDisplayOptionsForm::ticks_none, TDisplayOptionsForm::ticks_ms, TDisplayOptionsForm::ticks_bins},
     {0, 1, 2}, [](const DisplayParams& p) -> int { return p.waveTickUnit; },
     [](DisplayParams& p, int v) { p.waveTickUnit = static_cast<std::uint8_t>(v); }},
    // The view: 1 phase delayed, 2 both views, 0 the stereo waveforms.
    {{TDisplayOptionsForm::view_stereo, TDisplayOptionsForm::view_phase, TDisplayOptionsForm::view_both},
     {0, 1, 2}, [](const DisplayParams& p) { return p.wavePhaseDelayed ? 1 : p.waveBothViews ? 2 : 0; },
     [](DisplayParams& p, int v) {
         // Both flags are written on every change, so at most one is set: v = 2 stores 0 and 1,
         // and v = 0 clears both.
         p.wavePhaseDelayed = v == 1 ? 1 : 0;
         p.waveBothViews = v == 2 ? 1 : 0;
     }},
    {{TDisplayOptionsForm::measure_none, TDisplayOptionsForm::measure_lines, TDisplayOptionsForm::measure_xcorr},
     {2, 1, 0}, [](const DisplayParams& p) -> int { return p.waveMeasurement; },
     [](DisplayParams& p, int v) { p.waveMeasurement = static_cast<std::uint8_t>(v); }},
};

} // namespace

TDisplayOptionsForm::TDisplayOptionsForm(plat::WindowHandle owner) : plat::Dialog(res::DisplayOptionsTemplate(), owner)
{
    // The radio ids must follow show_bearing in the order of the axis constants, because the id is
    // computed as show_bearing + mode. The handler captures mode by value, as the loop variable is
    // gone by the time of a click.
    for (int mode : {AxisBearing, AxisIci, AxisAmplitude})
        onCommand(static_cast<std::uint32_t>(show_bearing + mode), [this, mode] { AxisClick(mode); });
    onCommand(select_all_types, [this] { SetAllChecked(type_list, true); });
    onCommand(clear_types, [this] { SetAllChecked(type_list, false); });
    onCommand(select_all_events, [this] { SetAllChecked(event_list, true); });
    onCommand(clear_events, [this] { SetAllChecked(event_list, false); });
}

int TDisplayOptionsForm::RememberedPage() { return g_rememberedPage; }
void TDisplayOptionsForm::ForgetPage() { g_rememberedPage = 0; }

void TDisplayOptionsForm::FormCreate()
{
    const DisplayParams& p = g_DisplayParams;
    setText(start_time, PictureText(p.startTime, "00.0"));
    for (const IntegerEdit& edit : kIntegerEdits)
        setText(edit.id, std::to_string(edit.get(p)));
    setText(max_ici, PictureText(p.maxIci, "0.00##"));
    // Each vertical axis keeps its own grid line count. The edit shows the one for the axis in
    // force.
    setText(grid_lines, std::to_string(GridLineFieldOf(static_cast<int>(p.verticalAxis)).get(p)));
    for (const CheckField& c : kChecks)
        setCheck(c.id, c.get(p));
    // Each radio is set or cleared explicitly. A stored value that matches none of the group's
    // values leaves the whole group unchecked.
    for (const RadioGroup& group : kRadioGroups)
        for (std::size_t i = 0; i < group.ids.size(); ++i)
            if (group.ids[i] != 0)
                setCheck(group.ids[i], group.get(p) == group.values[i] ? 1 : 0);
    setCheck(p.filtersAnd ? plot_and : plot_or, 1);
    FillTypeList();
    FillEventList();
    // Must follow the radio loop, because it reads the axis radios to decide which edits are
    // enabled.
    EnableAxisControls();
    setSelectedIndex(tabs, g_rememberedPage);
}

void TDisplayOptionsForm::FillTypeList()
{
    plat::ListView list(*this, type_list);
    static constexpr const char* kColumns[] = {"Click Type", "Id Code", "Band 1", "Band 2"};
    list.setColumns(kColumns);
    list.setSmallImages(BuildSymbolShapeImageList(16, 16));
    // Row 0 stands for clicks without a type, so type i of the list sits in row i + 1. GetValues
    // counts on this layout when it reads the check marks back, so this list must not be sorted.
    list.setChecked(list.addItem("Undefined Clicks", 0), g_DisplayParams.showUndefinedType != 0);
    // Without identification settings, or without a type list in them, only row 0 is shown.
    if (const ClickIdList* types = g_ClickIdSettings ? g_ClickIdSettings->GetTypeList() : nullptr)
        for (const auto& type : *types) {
            const int row = list.addItem(type->Type, type->Symbol);
            list.setItemText(row, 1, std::to_string(type->Code));
            list.setChecked(row, type->Plot != 0);
        }
    list.fitColumnToContents(1);
    for (const auto& [column, width] : {std::pair{0, 180}, std::pair{2, 65}, std::pair{3, 65}})
        list.setColumnWidth(column, width);
}

void TDisplayOptionsForm::FillEventList()
{
    plat::ListView list(*this, event_list);
    list.setColumns(kEventListColumns);
    list.setSmallImages(BuildColourDotImageList(16, 16));
    // The events with clicks that overlap the current section; without a
    // sample rate the section has no length and none is listed.
    constexpr std::uint32_t kThisSection = 2;
    if (DisplaySampleRate() > 0.0)
        for (TOfflineEvent* event = FirstOfflineEvent(0); event; event = event->Next()) {
            if (event->Info().nClicks < 1 || !EventInSelection(*event, kThisSection, g_ClickFilePath, 0))
                continue;
            const int row = AddEventRow(list, *event);
            // The row carries the event's address because the sort below changes row numbers. The
            // list does not own the event, which must stay in memory until GetValues has read the
            // row.
            list.setItemData(row, reinterpret_cast<std::intptr_t>(event));
            list.setChecked(row, event->Show != 0);
        }
    for (int column = 0; column < list.columnCount(); ++column) {
        if (column <= 2)
            list.fitColumnToContents(column);
        else
            list.fitColumnToHeader(column);
    }
    list.sortByCaption();
}

void TDisplayOptionsForm::AxisClick(int mode)
{
    // Only the radio that is now checked loads its axis's stored count, which replaces what was
    // typed in the edit for another axis.
    if (check(show_bearing + mode))
        setText(grid_lines, std::to_string(GridLineFieldOf(mode).get(g_DisplayParams)));
    EnableAxisControls();
}

void TDisplayOptionsForm::EnableAxisControls()
{
    // Disabling only stops editing. GetValues still reads and checks these edits whatever the
    // axis, so they must hold valid numbers even while disabled.
    enable(max_ici, check(show_ici) != 0);
    enable(min_db, check(show_amplitude) != 0);
    enable(max_db, check(show_amplitude) != 0);
}

void TDisplayOptionsForm::SetAllChecked(int listId, bool on)
{
    // Changes the check marks on the form only; the events and types keep their flags until
    // GetValues stores them.
    plat::ListView list(*this, listId);
    for (int row = 0; row < list.count(); ++row)
        list.setChecked(row, on);
}

bool TDisplayOptionsForm::Refuse(int id, const std::string& why)
{
    // An id without a row in kLabels is still refused, but with an empty name before the colon.
    const auto label = std::find_if(std::begin(kLabels), std::end(kLabels), [id](const auto& l) { return l.first == id; });
    const std::string name = label != std::end(kLabels) ? label->second : "";
    plat::messageBox(handle(), name + ": " + why, "Display Options", plat::MB_OK | plat::MB_ICONSTOP);
    setFocus(id);
    // The result is fixed, so that a check can show the message and leave GetValues in one return
    // statement.
    return false;
}

std::optional<long> TDisplayOptionsForm::IntegerOf(int id)
{
    // The local variable hides the method of the same name, so the call needs this->.
    const std::string text = this->text(id);
    const std::optional<std::int32_t> value = ParseDecimalInteger(text);
    // The message is shown here. A caller that gets no value just returns false, or the operator
    // would see two messages.
    if (!value)
        Refuse(id, "\"" + text + "\" is not a number");
    return value;
}

std::optional<double> TDisplayOptionsForm::NumberOf(int id)
{
    const std::string text = this->text(id);
    const std::optional<double> value = ParseDecimalReal(text);
    if (!value)
        Refuse(id, "\"" + text + "\" is not a number");
    return value;
}

bool TDisplayOptionsForm::GetValues()
{
    // All edits go into a copy, so a refusal at any later check leaves the settings in force
    // untouched.
    DisplayParams work = g_DisplayParams;
    auto radioValue = [this](const RadioGroup& group) {
        // The first checked radio decides. With view_both checked, i is 2 and the result is
        // values[2] = 2, which the group's setter turns into the two view flags.
        for (std::size_t i = 0; i < group.ids.size(); ++i)
            if (group.ids[i] != 0 && check(group.ids[i]))
                return group.values[i];
        return 0;
    };
    // The radios come before the numbers because the grid line count below is stored by the axis
    // chosen here.
    for (const RadioGroup& group : kRadioGroups)
        group.set(work, radioValue(group));

    // A start time left blank, or holding only spaces and tabs, is no error: the copy keeps the
    // present start time.
    if (text(start_time).find_first_not_of(" \t") != std::string::npos) {
        const std::optional<double> start = NumberOf(start_time);
        if (!start)
            return false;
        if (!SettingAccepts(SettingField::DisplayStart, *start))
            return Refuse(start_time, "the start time cannot be negative");
        work.startTime = static_cast<float>(*start);
    }
    for (const IntegerEdit& edit : kIntegerEdits) {
        const std::optional<long> value = IntegerOf(edit.id);
        if (!value)
            return false;
        edit.set(work, *value);
    }
    const std::optional<double> maxIci = NumberOf(max_ici);
    // Grid lines are parsed only when the maximum ICI was a number, so one press of OK brings up
    // one message at most.
    const std::optional<long> gridLines = maxIci ? IntegerOf(grid_lines) : std::nullopt;
    if (!maxIci || !gridLines)
        return false;
    work.maxIci = static_cast<float>(*maxIci);
    // Uses the axis from the copy, not the one still in force. Switching from bearing to ICI and
    // typing 5 changes the ICI count and leaves the bearing count alone.
    GridLineFieldOf(static_cast<int>(work.verticalAxis)).set(work, static_cast<std::int16_t>(*gridLines));
    // Values the plot cannot be drawn with are refused, the first in the
    // order of the pages named.
    if (!SettingAccepts(SettingField::WindowLength, work.windowLength))
        return Refuse(window_length, "the window must be at least 1 second long");
    if (!SettingAccepts(SettingField::TimeTicks, work.timeTicks))
        return Refuse(time_ticks, "the number of ticks cannot be negative");
    if (!SettingAccepts(SettingField::MaxIci, work.maxIci))
        return Refuse(max_ici, "the maximum interval must be greater than 0");
    // A check on the pair: both limits must already be in the copy, and the message puts the focus
    // on the minimum.
    if (!SettingAccepts(SettingField::MinAmplitude, work.minAmplitude, work.maxAmplitude))
        return Refuse(min_db, "the minimum must be below the maximum");
    if (!SettingAccepts(SettingField::GridLines, double(*gridLines)))
        return Refuse(grid_lines, "the number of lines cannot be negative");

    for (const CheckField& c : kChecks)
        c.set(work, check(c.id) ? 1 : 0);

    // Show lives in the events themselves, not in the copy, so it cannot be undone by returning
    // early. Nothing from here on refuses the form; a new check belongs above this point.
    plat::ListView events(*this, event_list);
    // Rows may have been reordered by the sort, so each event is reached through its item data and
    // not by its position.
    for (int row = 0; row < events.count(); ++row)
        reinterpret_cast<TOfflineEvent*>(events.itemData(row))->Show = events.isChecked(row) ? 1 : 0;

    plat::ListView types(*this, type_list);
    // A type list without rows says nothing about the operator's choice, so both fields then keep
    // their values.
    if (types.count() > 0) {
        work.showUndefinedType = types.isChecked(0) ? 1 : 0;
        work.filtersAnd = check(plot_and) ? 1 : 0;
    }
    // Row i + 1 belongs to type i. The bound protects a type list that is longer than the rows
    // shown: types without a row keep their Plot flag.
    if (ClickIdList* list = g_ClickIdSettings ? g_ClickIdSettings->GetTypeList() : nullptr)
        for (std::size_t i = 0; i < list->size(); ++i)
            if (static_cast<int>(i) + 1 < types.count())
                (*list)[i]->Plot = types.isChecked(static_cast<int>(i) + 1) ? 1 : 0;

    g_DisplayParams = work;
    // Comes after both the Plot flags and g_DisplayParams are written, so the tables are not built
    // from the old choices.
    if (g_ClickIdSettings)
        g_ClickIdSettings->BuildCodeTables();
    g_rememberedPage = selectedIndex(tabs);
    return true;
}

bool TDisplayOptionsForm::OkButtonClick()
{
    // On a refusal nothing is saved and the message has already been shown. Otherwise the new
    // settings are in force before the save starts, and the result does not depend on how the save
    // goes.
    if (!GetValues())
        return false;
    SaveBlocksOrComplain(handle(), BitDisplayParams);
    return true;
}
