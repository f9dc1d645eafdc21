/*
 * Edits section start times in two modal dialogs that share their helpers: six text fields are
 * filled, checked as text and then stored as numbers. SetOneTime writes into the caller's time,
 * SetTimes into the values shared through LastSetTimes. CmSetSectionTimes runs SetTimes on the
 * first section's start, asks once more, and then hands the shared values to RetimeAllSections.
 * Storing waits until the fields have passed their checks, so a refused OK leaves the earlier
 * values as they were.
 */
#include "app/SectionRetimeDialogs.h"

#include "app/DisplayWindows.h"
#include "model/ApplicationMode.h"
#include "model/OpenFileState.h"
#include "model/ReadOnlyClickFile.h"
#include "model/SectionPoint.h"
#include "platform/core/Clock.h"
#include "platform/core/Seams.h"
#include "resources/SectionTemplates.h"

#include <array>

namespace {

// The order is a contract: ShowStart, StartTexts and StoreStart go by the index, 0 for the year up
// to 5 for the second.
constexpr std::array<int, 6> StartFields{YearField, MonthField, DayField, HourField, MinuteField, SecondField};
constexpr const char* RangeCaption = "Parameter out of range";

void ShowStart(plat::TemplateControls& controls, const plat::SystemTime& time)
{
    const int values[6] = {time.year, time.month, time.day, time.hour, time.minute, time.second};
    for (std::size_t i = 0; i < StartFields.size(); ++i) {
        controls.setTextLimit(StartFields[i], i == 0 ? 4 : 2);
        controls.setText(StartFields[i], std::to_string(values[i]));
    }
}

TimeFieldTexts StartTexts(const plat::TemplateControls& controls)
{
    TimeFieldTexts texts;
    for (std::size_t i = 0; i < StartFields.size(); ++i)
        texts[i] = controls.text(StartFields[i]);
    return texts;
}

// The checked start fields into time; day of the week and milliseconds stay.
void StoreStart(const TimeFieldTexts& texts, plat::SystemTime& time)
{
    // The narrowing casts rely on texts that CheckedStart has already accepted; call this only
    // after it gave true.
    time.year = static_cast<std::uint16_t>(FieldValue(texts[0]));
    time.month = static_cast<std::uint16_t>(FieldValue(texts[1]));
    time.day = static_cast<std::uint16_t>(FieldValue(texts[2]));
    time.hour = static_cast<std::uint16_t>(FieldValue(texts[3]));
    time.minute = static_cast<std::uint16_t>(FieldValue(texts[4]));
    time.second = static_cast<std::uint16_t>(FieldValue(texts[5]));
}

// The start fields, checked; false after naming the first bad one.
bool CheckedStart(plat::Dialog& dialog, int minYear, TimeFieldTexts& texts)
{
    texts = StartTexts(dialog);
    // A null result means that the fields passed; otherwise the text returned is shown as the
    // message.
    if (const char* bad = CheckStartFields(texts, minYear)) {
        plat::messageBox(dialog.handle(), bad, RangeCaption);
        return false;
    }
    return true;
}

SetTimesValues StartValues()
{
    SetTimesValues values;
    values.start = plat::utcNow();
    return values;
}

} // namespace

SetOneTime::SetOneTime(plat::WindowHandle parent, plat::SystemTime& time)
    : plat::Dialog(res::SetTimeTemplate(), parent), time_(time)
{
}

void SetOneTime::setupWindow() { ShowStart(*this, time_); }

bool SetOneTime::canClose()
{
    TimeFieldTexts texts;
    if (!CheckedStart(*this, 1970, texts))
        return false;
    StoreStart(texts, time_);
    // StoreStart leaves the day of the week of the old date, so it is worked out again from the
    // new one.
    time_.dayOfWeek = WeekDay(time_);
    return true;
}

SetTimesValues& LastSetTimes()
{
    // Built on the first call, so the default start is the UTC time of that call. Later calls give
    // the same object, which is how one run's increment reaches the next.
    static SetTimesValues values = StartValues();
    return values;
}

SetTimes::SetTimes(plat::WindowHandle parent, const plat::SystemTime& firstStart)
    : plat::Dialog(res::SetTimesTemplate(), parent), firstStart_(firstStart)
{
}

void SetTimes::setupWindow()
{
    ShowStart(*this, firstStart_);
    const SetTimesValues& last = LastSetTimes();
    const std::array<std::pair<int, int>, 3> increments{{
        {IncHoursField, last.hours}, {IncMinutesField, last.minutes}, {IncSecondsField, last.seconds}}};
    for (const auto& [id, value] : increments) {
        setTextLimit(id, 2);
        setText(id, std::to_string(value));
    }
}

bool SetTimes::canClose()
{
    TimeFieldTexts texts;
    if (!CheckedStart(*this, 1996, texts))
        return false;
    const struct {
        int id, high;
        const char* name;
    } increments[3] = {
        {IncHoursField, 23, "Increment hours"},
        {IncMinutesField, 59, "Increment Minutes"},
        {IncSecondsField, 59, "Increment seconds"},
    };
    // The increments are collected here first, so that a bad seconds field does not leave the
    // hours and minutes of a refused entry in the shared values.
    int value[3];
    for (int i = 0; i < 3; ++i) {
        value[i] = FieldValue(text(increments[i].id));
        if (value[i] < 0 || value[i] > increments[i].high) {
            plat::messageBox(handle(), increments[i].name, RangeCaption);
            return false;
        }
    }
    SetTimesValues& last = LastSetTimes();
    StoreStart(texts, last.start);
    last.hours = value[0];
    last.minutes = value[1];
    last.seconds = value[2];
    // For example 1 hour, 2 minutes and 3 seconds give 3600 + 120 + 3 = 3723. The limits above
    // keep the sum between 0 and 86399, so the cast to unsigned loses nothing.
    last.incrementSeconds = static_cast<std::uint32_t>(value[0] * 3600 + value[1] * 60 + value[2]);
    return true;
}

int RunSetTimes(plat::WindowHandle parent, const plat::SystemTime& firstStart)
{
    SetTimes dialog(parent, firstStart);
    return dialog.execute();
}

void CmSetSectionTimes(plat::WindowHandle client)
{
    // The tests run from left to right: the first section must exist because its start is read
    // below, and the writable check is reached only when there is something to change.
    if (IsBusyMode(plat::applicationMode()) || !g_ClickFile || !FirstSection() ||
        !plat::messageBoxes(client, ClickFileWritable()))
        return;
    if (RunSetTimes(client, FirstSection()->start) != plat::IDOK)
        return;
    // OK in the dialog has already updated LastSetTimes, so cancelling here keeps the sections
    // unchanged but not the dialog's earlier values.
    if (plat::messageBox(client, "Are you sure you want to change all \nthe section times in the entire file ?",
                         "Warning", plat::MB_OKCANCEL) != plat::IDOK)
        return;
    const SetTimesValues& chosen = LastSetTimes();
    RetimeAllSections(chosen.start, chosen.incrementSeconds);
    if (DisplayWindow(DisplayKind::BearingTime))
        displayWindowServices().BearingUpdateDisplay(2);
}
