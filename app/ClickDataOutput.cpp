/*
 * Writes the clicks in memory to a text file, either as one row per click with optional columns or
 * as a block of waveform samples. ClickDataOutput runs the option form, asks for the name and
 * creates the file; WriteClickData then feeds the click list, oldest first, through a
 * ClickDataWriter. The writer filters each click and keeps running state per event type code, the
 * last start sample and a coda counter, so its output depends on the order of the calls.
 */
#include "app/ClickDataOutput.h"

#include "acquisition/windows/DetectionSheetPage.h"
#include "model/ApplicationMode.h"
#include "app/DisplayWalks.h"
#include "app/FormLaunchers.h"
#include "app/SonadexMDIClient.h"
#include "app/TextOutputFile.h"
#include "display/BearingTimeDisplay.h"
#include "display/LoadedWave.h"
#include "model/ClickLevels.h"
#include "model/ConfigurationName.h"
#include "model/FixedText.h"
#include "model/OldClick.h"
#include "model/OpenFileState.h"
#include "model/PageValidation.h"
#include "model/SectionPoint.h"
#include "model/TimeFormat.h"
#include "model/TimeRoutines.h"
#include "platform/core/Seams.h"
#include "session/OfflineEvent.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>

namespace {

constexpr double kFullScale = 3.0517578e-5;   // 1 / 32768: amplitudes as a fraction of full scale
constexpr double kDegree = 0.0174532925;

// The slot of an event type code in the per-code tables; nothing for a code
// outside them (a damaged header), which then counts nowhere.
std::optional<std::size_t> CodeSlot(int code)
{
    if (code < 0 || code >= 25)
        return std::nullopt;
    return static_cast<std::size_t>(code);
}

double SampleRate() { return g_InputWaveFormat.samplesPerSec; }

double InverseTangent(double bearing)
{
    if (bearing == 90.0)
        return 0.0;
    if (bearing == 0.0 || bearing == 180.0)
        return 999.999;
    return 1.0 / std::tan(bearing * kDegree);
}

std::string CustomTimeFormat(const TextOutputParams& options)
{
    return FixedText(options.timeFormat);
}

} // namespace

// The byte is read as signed, so 200 becomes -56; CodeSlot then finds no slot for it.
int EventTypeCode(const ClickHeader& header) { return static_cast<std::int8_t>(header.EventColour); }

ClickDataWriter::ClickDataWriter(const TextOutputParams& options, const BTPlot* selection)
    : options_(options), selection_(selection)
{
}

std::string ClickDataWriter::HeaderLine() const
{
    std::string line = "Click; time; whale";
    // The titles must keep the order in which TextRow appends its values. The coda flag brings two
    // titles because it brings two values.
    const std::pair<std::uint8_t, const char*> columns[] = {
        {options_.iciColumn, "; ICI"},
        {options_.bearingColumn, "; bearing"},
        {options_.amplitudeColumn, "; amplitude"},
        {options_.tanThetaColumn, "; 1/tan(theta)"},
        {options_.ipiColumn, "; IPI"},
        {options_.codaColumn, "; Coda; CodaPos"},
    };
    for (const auto& [on, name] : columns)
        if (on)
            line += name;
    return line + "\n";
}

// Each test can only reject, and the last step decides by event. With clickSelection 0 the click
// must lie in the display's selection; without a display there is no selection and the test is
// skipped.
bool ClickDataWriter::Passes(OldClick& click) const
{
    const ClickHeader& header = click.Header();
    if (options_.codaOnly && header.Coda == 0)
        return false;
    if (options_.trackedOnly && header.Tracked == 0)
        return false;
    if (options_.clickSelection == 0 && selection_ && !selection_->InSelection(click))
        return false;
    if (!options_.includeEchoes && click.TestFlag(ClickFlagEcho))
        return false;
    // A click with an event follows that event's own Output flag; includeNoEvent matters only to
    // clicks without one.
    if (const TOfflineEvent* event = click.GetEvent(0))
        return event->Output != 0;
    return options_.includeNoEvent != 0;
}

// Call this once per click: a click that passes is counted, and its text may move the per-code
// state on. A rejected click changes nothing, so intervals run between written clicks only.
std::string ClickDataWriter::Output(OldClick& click)
{
    const std::uint32_t kind = options_.outputKind;
    if ((kind != 0 && kind != 1) || !Passes(click))
        return {};
    ++count_;
    return kind == 0 ? TextRow(click) : WaveformBlock(click);
}

std::pair<std::uint32_t, int> ClickDataWriter::Coda(const ClickHeader& header, int code)
{
    if (header.Coda == 0)
        return {0, 0};
    std::uint32_t counter = 0;
    if (const auto slot = CodeSlot(code)) {
        // The top bit moves the code's counter on and the low 14 bits are the position. A value of
        // 0x8001 raises the counter and gives position 1; 0x0002 after it keeps the counter and
        // gives position 2.
        if (header.Coda & 0x8000)
            ++codaCounters_[*slot];
        counter = codaCounters_[*slot];
    }
    return {counter, header.Coda & 0x3FFF};
}

std::string ClickDataWriter::TextRow(OldClick& click)
{
    const ClickHeader& header = click.Header();
    const int code = EventTypeCode(header);
    std::string row = CFormat("%4u; %s", static_cast<unsigned>(click.Number()), ClickTimeText(click).c_str());
    row += CFormat("; %2d", code);
    if (options_.iciColumn) {
        // The interval back to the last click of the same code in this output.
        double interval = 0.0;
        if (const auto slot = CodeSlot(code)) {
            // A stored start of 0 means no earlier click of this code, and the interval prints as
            // 0. At 48000 samples per second, starts 48000 and 72000 give 0.500 for the second
            // click.
            std::uint32_t& previous = previousStart_[*slot];
            if (previous != 0 && SampleRate() > 0.0)
                interval = static_cast<double>(static_cast<std::int64_t>(header.StartSample) - previous) / SampleRate();
            previous = header.StartSample;
        }
        row += CFormat("; %6.3f", interval);
    }
    // Computed once for the two columns that use it, and not at all when both are off.
    const double bearing = options_.bearingColumn || options_.tanThetaColumn ? header.Bearing() : 0.0;
    if (options_.bearingColumn)
        row += CFormat("; %5.1f", bearing);
    if (options_.amplitudeColumn)
        row += CFormat("; %6.5f", PeakToPeak(click) * kFullScale);
    if (options_.tanThetaColumn)
        row += CFormat("; %7.3f", InverseTangent(bearing));
    // A negative IPI is printed as 0.00.
    if (options_.ipiColumn)
        row += CFormat("; %5.2f", std::max(header.IpiMs(), 0.0));
    if (options_.codaColumn) {
        const auto [counter, position] = Coda(header, code);
        row += CFormat("; %3d; %3d", static_cast<int>(counter), position);
    }
    return row + "\n";
}

std::string ClickDataWriter::WaveformBlock(OldClick& click)
{
    const ClickHeader header = click.Header();
    const int code = EventTypeCode(header);
    // Every line of a block is a pair of numbers in ten-character columns: time and code, coda
    // counter and position, click number and sample count, then the samples, closed by a pair of
    // -999999.
    const auto line = [](long long a, long long b) { return CFormat("%10lld; %10lld\n", a, b); };
    const double perMs = SampleRate() * 0.001;
    // The time is in whole milliseconds since the section start, cut and not rounded: sample 24000
    // at 48000 per second gives 500.
    std::string block = line(perMs > 0.0 ? static_cast<long long>(header.StartSample / perMs) : 0, code);
    const auto [counter, position] = Coda(header, code);
    block += line(counter, position);
    block += line(click.Number(), header.Samples);
    // A waveform read from the click file for this is let go again.
    const LoadedWave loaded(click);
    if (const std::int16_t* wave = loaded.get())
        for (std::size_t i = 0; i < header.Samples; ++i)
            block += line(wave[2 * i], wave[2 * i + 1]);
    return block + line(-999999, -999999);
}

std::string ClickDataWriter::ClickTimeText(const OldClick& click) const
{
    const double rate = SampleRate();
    // Seconds since the section start: sample 72000 at 48000 per second is 1.5. This is added to
    // the section's start time, or printed alone for time column 2.
    const double t = rate > 0.0 ? click.Header().StartSample / rate : 0.0;
    const plat::SystemTime start = g_CurrentSection ? g_CurrentSection->start : plat::SystemTime{};
    const plat::SystemTime time = AddSeconds(start, t);
    switch (options_.timeColumn) {
    case 0:
        return FormatDateTime(time);
    case 1:
        return CFormat("%2.2d:%2.2d:%2.2d.%3.3d", time.hour, time.minute, time.second, time.milliseconds);
    case 2:
        return CFormat("%8.3f", t);
    default:
        return FormatTimeWithOffset(start, t, CustomTimeFormat(options_));
    }
}

int WriteClickData(TextOutputFile& file)
{
    // The plot pointer is null while the display is closed, which lets every click through the
    // selection test.
    ClickDataWriter writer(g_TextOutputParams, g_BearingDisplay ? &g_BearingDisplay->Plot() : nullptr);
    if (g_TextOutputParams.outputKind == 0)
        file.Write(writer.HeaderLine());
    // A rejected click comes back as an empty text, so writing it adds nothing to the file.
    for (OldClick* click = OldClick::Oldest(); click; click = click->Newer())
        file.Write(writer.Output(*click));
    return writer.Count();
}

void ClickDataOutput(TSonadexMDIClient& client)
{
    if (!g_ClickFile)
        return;
    const plat::WindowHandle owner = client.handle();
    if (!RunOutputOptionsForm(owner))
        return;
    const auto name = AskTextOutputName(owner);
    if (!name)
        return;
    auto file = TextOutputFile::Create(*name, owner);
    if (!file)
        return;
    {
        const BusyMode busy(ModeOutputtingData);
        const int count = WriteClickData(*file);
        // The count is announced only when Close reports success, so a failed write is not
        // followed by a message that the clicks were output.
        if (file->Close(owner))
            plat::messageBox(owner, CFormat("%d Clicks dumped to output stream", count), MainWindowTitle());
    }
    // Reached even when Close failed, so the chosen options are kept; cancelling the form or the
    // name, or failing to create the file, returns before this.
    SaveBlocksOrComplain(owner, BitTextOutputParams);
}

void CmCodaOutput(TSonadexMDIClient& client)
{
    if (g_ClickFile)
        plat::messageBox(client.handle(), "Coda output is not yet implemented", "Warning...");
}
