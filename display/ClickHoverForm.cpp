/*
 * Builds the text lines for one click, then shows them in a pop-up. The click's own measurements
 * come first, followed by the lines of its event when it has an event number. The lines are made
 * once, on construction, so later changes to the click do not reach an open pop-up.
 */
#include "display/ClickHoverForm.h"

#include "app/NumberPicture.h"
#include "session/ClickIdSettings.h"
#include "model/ClickLevels.h"
#include "model/OldClick.h"
#include "model/SettingsBlocks.h"
#include "model/TimeFormat.h"
#include "model/TimeRoutines.h"
#include "platform/ui/InfoPopup.h"
#include "session/OfflineEvent.h"
#include "session/SpeciesLookup.h"

namespace {

constexpr double kSecondsPerDay = 86400.0;

std::string TimeOfDay(double days)
{
    return FormatTime(DaysToSystemTime(days), 0.0);
}

// The four flag lines, in the order they are shown.
constexpr struct {
    const char* name;
    std::uint16_t flag;
    const char* text;
} kFlagLines[] = {
    {"click_echo", ClickFlagEcho, "Echo - true"},
    {"click_clang", ClickFlagClang, "Clang - true"},
    {"click_creak", ClickFlagCreak, "Creak - true"},
    {"click_slow", ClickFlagSlow, "Slow - true"},
};

// The event number is shown even when the lookup finds no event; the remaining lines need the
// event's stored details.
void AddEventLines(std::vector<HoverLine>& lines, const ClickHeader& header)
{
    const TOfflineEvent* event = FindOfflineEvent(g_EventStorageParams.storage, header.EventId);
    std::string text = "Event " + std::to_string(header.EventId);
    if (event && event->Info().linkEvent > 0)
        text += "  (Ext.Ev. " + std::to_string(event->Info().linkEvent) + ")";
    lines.push_back({"click_event", text});
    if (!event)
        return;
    const TOfflineEventInfo& info = event->Info();
    if (!info.Species.empty())
        lines.push_back({"event_species", SpeciesTextFromCode(info.Species)});
    lines.push_back({"event_start", "Start " + TimeOfDay(info.StartDate)});
    lines.push_back({"event_end", "End  " + TimeOfDay(info.EndDate)});
    // Under 60 the length is shown as seconds with one decimal. From 60 on it is turned into a
    // fraction of a day for TimeOfDay: 90 becomes 90 / 86400, about 0.00104.
    const double d = info.Duration();
    lines.push_back({"event_duration", d >= 60.0 ? "Length " + TimeOfDay(d / kSecondsPerDay)
                                                 : PictureText(d, "Length #.#s")});
    lines.push_back({"event_clicks", "# Clicks " + std::to_string(info.nClicks)});
}

} // namespace

std::vector<HoverLine> ClickHoverLines(OldClick& click)
{
    const ClickHeader& header = click.Header();
    std::vector<HoverLine> lines;
    lines.push_back({"click_number", "Click " + std::to_string(click.Number())});
    lines.push_back({"click_bearing", PictureText(header.Bearing(), "0.0\u00B0 ") + PictureText(header.Correlation(), " (.00)")});
    lines.push_back({"click_amplitude", PictureText(AmplitudeDb(click, -1), "00.0 dB")});
    // An interval of 0 or less gets no line.
    if (const double ipi = header.IpiMs(); ipi > 0.0)
        lines.push_back({"click_ipi", PictureText(ipi, "IPI 00.00 ms")});
    // Each flag is tested on its own, so one click can show several of these lines.
    for (const auto& line : kFlagLines)
        if (header.Flags & line.flag)
            lines.push_back({line.name, line.text});
    // Type 0 gets no line, nor does any type while no settings exist to name it.
    if (header.Type != 0 && g_ClickIdSettings)
        lines.push_back({"click_type", g_ClickIdSettings->GetTypeName(header.Type)});
    if (header.EventId != 0)
        AddEventLines(lines, header);
    return lines;
}

// The form keeps a reference to the click, not a copy, so the click must outlive any use of
// Click().
TClickHoverForm::TClickHoverForm(OldClick& click, plat::Point at) : click_(click), lines_(ClickHoverLines(click))
{
    std::vector<std::string> texts;
    for (const HoverLine& line : lines_)
        texts.push_back(line.text);
    window_ = std::make_unique<plat::InfoPopup>(texts, at, kWidth);
}

// Defined here because the header only declares InfoPopup, and deleting it through the unique_ptr
// needs the complete type.
TClickHoverForm::~TClickHoverForm() = default;
