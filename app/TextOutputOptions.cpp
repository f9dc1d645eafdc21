/*
 * Moves the choices for a click text output between the form's controls and two stores,
 * g_TextOutputParams and the Output flag of the events. The constructor binds the buttons and
 * prepares the list, FormCreate loads the stored values, and ok_buttonClick writes them back.
 * FillEventList rebuilds the list and rows_ together, and ReadEventTicks relies on their matching
 * order. The pointers in rows_ are borrowed, so the events must outlive their rows.
 */
#include "app/TextOutputOptions.h"

#include "identification/EventImageLists.h"
#include "identification/EventListRow.h"
#include "model/FixedText.h"
#include "model/OpenFileState.h"
#include "model/SectionPoint.h"
#include "model/SettingsBlocks.h"
#include "model/TimeRoutines.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/ListView.h"
#include "resources/TextOutputTemplates.h"
#include "session/OfflineEvent.h"

#include <array>
#include <cstring>

namespace {

// The index in this array is the value kept in timeColumn, so the order must stay: time_section at
// index 2 is stored as 2.
constexpr std::array<int, 4> kTimeRadios{TTOutputOptions::time_datetime, TTOutputOptions::time_time,
                                         TTOutputOptions::time_section, TTOutputOptions::time_other};
// Longest custom time format in characters, used both as the edit box's limit and as the cut in
// ok_buttonClick.
constexpr int kTimeFormatLength = 40;

// A check box and the u8 switch of TextOutputParams it edits.
struct Switch {
    int control;
    std::uint8_t TextOutputParams::*field;
};
// FormCreate and ok_buttonClick both walk this table, so a switch added here is loaded and stored
// without further code.
constexpr std::array<Switch, 10> kSwitches{{
    {TTOutputOptions::tracked_only, &TextOutputParams::trackedOnly},
    {TTOutputOptions::unasigned, &TextOutputParams::includeNoEvent},
    {TTOutputOptions::echos, &TextOutputParams::includeEchoes},
    {TTOutputOptions::op_codasonly, &TextOutputParams::codaOnly},
    {TTOutputOptions::op_ici, &TextOutputParams::iciColumn},
    {TTOutputOptions::op_bearing, &TextOutputParams::bearingColumn},
    {TTOutputOptions::op_amplitude, &TextOutputParams::amplitudeColumn},
    {TTOutputOptions::op_ipi, &TextOutputParams::ipiColumn},
    {TTOutputOptions::op_codainfo, &TextOutputParams::codaColumn},
    {TTOutputOptions::op_tantheta, &TextOutputParams::tanThetaColumn},
}};

struct DayWindow {
    double from = 0.0;
    double to = 0.0;
};

// The time window of the listed events, as day-based date-times: the
// display's window with "Current Screen / Zoom Area", else the section.
DayWindow EventWindow(const SectionPoint& section, bool screen)
{
    const double start = SystemTimeToDays(section.start);
    if (screen) {
        // Seconds become days through 86400: a startTime of 43.2 adds 0.0005 day to the section's
        // start.
        const double from = start + g_DisplayParams.startTime / 86400.0;
        return {from, from + g_DisplayParams.windowLength / 86400.0};
    }
    // The duration counts samples: 4,147,200 at 48,000 per second are 86.4 seconds, or 0.001 day.
    // A rate of zero gives a window of no length instead of a division by zero.
    const double rate = g_InputWaveFormat.samplesPerSec;
    return {start, start + (rate > 0.0 ? section.duration / rate : 0.0) / 86400.0};
}


} // namespace

TTOutputOptions::TTOutputOptions(plat::WindowHandle owner) : plat::Dialog(res::TextOutputOptionsTemplate(), owner)
{
    onCommand(ok_button, [this] { ok_buttonClick(); });
    onCommand(cancel_button, [this] { cancel_buttonClick(); });
    onCommand(time_datetime, [this] { time_datetimeClick(); });
    onCommand(time_time, [this] { time_timeClick(); });
    onCommand(time_section, [this] { time_sectionClick(); });
    onCommand(time_other, [this] { time_otherClick(); });
    onCommand(select_screen, [this] { select_screenClick(); });
    onCommand(select_section, [this] { select_sectionClick(); });
    onCommand(select_all, [this] { select_allClick(); });
    onCommand(select_none, [this] { select_noneClick(); });
    plat::ListView list(*this, event_list);
    list.setColumns(kEventListColumns);
    // The colour dots stay with the list however often it is filled.
    list.setSmallImages(BuildColourDotImageList(16, 16));
    setTextLimit(time_format, kTimeFormatLength);
}

void TTOutputOptions::FormCreate()
{
    const TextOutputParams p = g_TextOutputParams;
    setCheck(select_screen, p.clickSelection == 0 ? 1 : 0);
    setCheck(select_section, p.clickSelection == 1 ? 1 : 0);
    // Reads select_screen to pick the time window, so the selection buttons must be set before
    // this call.
    FillEventList();
    for (const Switch& s : kSwitches)
        setCheck(s.control, p.*s.field ? 1 : 0);
    // A stored value past the table falls back to its last entry, so 7 checks time_other.
    const std::size_t format = std::min<std::size_t>(p.timeColumn, kTimeRadios.size() - 1);
    setCheck(kTimeRadios[format], 1);
    setText(time_format, FixedText(p.timeFormat));
    setCheck(op_times, p.outputKind == 0 ? 1 : 0);
    setCheck(op_waveform, p.outputKind == 1 ? 1 : 0);
    EnableTimeFormat();
}

void TTOutputOptions::FillEventList()
{
    plat::ListView list(*this, event_list);
    list.clear();
    rows_.clear();
    const SectionPoint* section = g_CurrentSection;
    if (!section)
        return;
    const DayWindow window = EventWindow(*section, check(select_screen) == 1);
    for (TOfflineEvent* event = FirstOfflineEvent(0); event; event = event->Next()) {
        const TOfflineEventInfo& info = event->Info();
        // An event needs only to overlap the window: one that ends exactly at its start or begins
        // exactly at its end still gets a row.
        if (info.nClicks == 0 || info.EndDate < window.from || info.StartDate > window.to)
            continue;
        // The row and its entry in rows_ are added as a pair; a skipped entry would shift later
        // ticks to the wrong events.
        list.setChecked(AddEventRow(list, *event), event->Output != 0);
        rows_.push_back(event);
    }
    // Every column as wide as its header and its texts, so that no species
    // name is cut short.
    for (int column = 0; column < static_cast<int>(kEventListColumns.size()); ++column)
        list.fitColumnToContents(column);
}

int TTOutputOptions::ReadEventTicks()
{
    plat::ListView list(*this, event_list);
    int ticked = 0;
    for (std::size_t row = 0; row < rows_.size(); ++row) {
        const bool on = list.isChecked(static_cast<int>(row));
        // Only listed events are written; those outside the window keep the flag they had.
        rows_[row]->Output = on ? 1 : 0;
        ticked += on ? 1 : 0;
    }
    return ticked;
}

void TTOutputOptions::ok_buttonClick()
{
    const int ticked = ReadEventTicks();
    // Starting from the stored block preserves what is not set below, such as timeFormat when a
    // radio other than time_other is checked.
    TextOutputParams p = g_TextOutputParams;
    p.clickSelection = check(select_screen) == 1 ? 0 : 1;
    for (const Switch& s : kSwitches)
        p.*s.field = check(s.control) == 1 ? 1 : 0;
    for (std::size_t format = 0; format < kTimeRadios.size(); ++format) {
        if (check(kTimeRadios[format]) != 1)
            continue;
        p.timeColumn = static_cast<std::uint32_t>(format);
        if (kTimeRadios[format] == time_other) {
            const std::string custom = text(time_format).substr(0, kTimeFormatLength);
            // The whole field is zeroed first, so that a shorter format leaves no tail of a longer
            // earlier one.
            std::memset(p.timeFormat, 0, sizeof p.timeFormat);
            std::memcpy(p.timeFormat, custom.data(), custom.size());
        }
        break;
    }
    p.outputKind = check(op_waveform) == 1 ? 1 : 0;
    g_TextOutputParams = p;
    if (ticked > 0 || check(unasigned) == 1)
        closeDialog(plat::IDOK);
}

void TTOutputOptions::cancel_buttonClick() { closeDialog(plat::IDCANCEL); }

void TTOutputOptions::EnableTimeFormat() { enable(time_format, check(time_other) == 1); }

// Changes the boxes only; the events' Output flags follow when ReadEventTicks runs.
void TTOutputOptions::TickAll(bool on)
{
    plat::ListView list(*this, event_list);
    for (int row = 0; row < list.count(); ++row)
        list.setChecked(row, on);
}
