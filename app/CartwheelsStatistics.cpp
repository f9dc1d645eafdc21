/*
 * Reads one section's clicks from the open file into memory, sums them by event type code and
 * formats a text line for each code that occurs. WriteCartwheelsSection drives this: the loader
 * replaces the click list, the list is run from oldest to newest into a SectionStatistics, and
 * Results turns the sums into means and spreads. Intervals and amplitudes stay in raw units until
 * CartwheelsLine scales them with the sample rate and full scale.
 */
#include "app/CartwheelsStatistics.h"

#include "app/ClickDataOutput.h"
#include "model/ClickFileScanReader.h"
#include "model/ClickFileStream.h"
#include "model/ClickLevels.h"
#include "model/OldClick.h"
#include "model/OpenFileState.h"
#include "model/PageValidation.h"
#include "model/SectionPoint.h"
#include "model/SectionSettings.h"
#include "model/SettingsBlocks.h"
#include "platform/core/Seams.h"

#include <cmath>

namespace {

constexpr double kFullScale = 3.0517578e-5;

// A variance that rounding leaves below 0 is no spread at all.
double Spread(double variance) { return variance > 0.0 ? std::sqrt(variance) : 0.0; }

} // namespace

void SectionStatistics::Add(int code, std::uint32_t startSample, double bearing, double amplitude)
{
    if (code < 1 || code > 24)
        return;
    Sums& s = sums_[static_cast<std::size_t>(code)];
    if (s.count == 0) {
        s.first = startSample;
    } else {
        // The difference is taken in signed 64 bits, so a click that starts before its
        // predecessor, say 900 after 1000, gives -100 and not a huge unsigned number.
        const double interval = static_cast<double>(static_cast<std::int64_t>(startSample) - s.previous);
        s.interval += interval;
        s.interval2 += interval * interval;
    }
    // The first click of a code adds no interval, so n clicks leave n - 1 intervals in the sums;
    // Results relies on this.
    ++s.count;
    s.bearing += bearing;
    s.bearing2 += bearing * bearing;
    s.amplitude += amplitude;
    s.amplitude2 += amplitude * amplitude;
    s.previous = startSample;
}

std::vector<CodeStatistics> SectionStatistics::Results() const
{
    std::vector<CodeStatistics> results;
    for (int code = 1; code <= 24; ++code) {
        const Sums& s = sums_[static_cast<std::size_t>(code)];
        if (s.count == 0)
            continue;
        const double n = s.count;
        CodeStatistics r;
        r.code = code;
        r.count = s.count;
        r.firstStart = s.first;
        r.meanBearing = s.bearing / n;
        r.meanAmplitude = s.amplitude / n;
        // One click has no interval and no spread; these fields then stay 0, which also avoids a
        // division by zero.
        if (s.count > 1) {
            r.meanInterval = s.interval / (n - 1);
            r.bearingSpread = Spread((s.bearing2 - s.bearing * s.bearing / n) / (n - 1));
            r.amplitudeSpread = Spread((s.amplitude2 - s.amplitude * s.amplitude / n) / (n - 1));
        }
        // An interval spread needs two intervals, hence three clicks. Starts 100, 200 and 400 give
        // intervals 100 and 200, sums 300 and 50000, variance (50000 - 90000 / 2) / 1 = 5000 and a
        // spread of about 70.7 samples.
        if (s.count > 2)
            r.intervalSpread = Spread((s.interval2 - s.interval * s.interval / (n - 1)) / (n - 2));
        results.push_back(r);
    }
    return results;
}

std::string CartwheelsLine(const CodeStatistics& r, const plat::SystemTime& start, double rate,
                           const std::string& clickFile, int sectionNumber)
{
    // An unknown rate of 0 prints times as 0 instead of dividing by it.
    const double perSample = rate > 0.0 ? 1.0 / rate : 0.0;
    // The year is printed as its last two digits, so 2003 appears as 03.
    return CFormat("%2.2d/%2.2d/%2.2d; %2.2d:%2.2d:%2.2d; ", start.day, start.month, start.year % 100, start.hour,
                   start.minute, start.second) +
           CFormat("%2d; %5.2f; %3d; %5.1f; %5.1f; %5.2f; %5.2f; %5.4f; %5.4f; ", r.code, r.firstStart * perSample,
                   r.count, r.meanBearing, r.bearingSpread, r.meanInterval * perSample, r.intervalSpread * perSample,
                   r.meanAmplitude * kFullScale, r.amplitudeSpread * kFullScale) +
           CFormat("%s; %d;\n", clickFile.c_str(), sectionNumber);
}

bool LoadSectionClicksForStatistics(const SectionPoint& section, plat::WindowHandle owner)
{
    ClickFileStream* file = g_ClickFile;
    // Clicks changed in memory are written before they go; one that cannot
    // be keeps its place, and nothing is read over it.
    if (!file || !OldClick::FlushBefore(0xFFFFFFFFu))
        return false;
    // The records are read in large blocks; nothing writes the file until
    // the walk is over.
    ClickFileScanReader reader(*file);
    const auto start = reader.headerAt(section.fileOffset);
    // The seek puts the stream just behind the header, where the settings begin. It must come
    // before SkipSettingsOfCurrentFile, which is given the header's mask but no offset.
    if (!start || start->KindOf() != RecordKind::Settings ||
        file->seek(static_cast<std::int64_t>(section.fileOffset + sizeof(ClickHeader))) < 0) {
        plat::messageBox(owner, "No sensible start to file section !", "Error");
        return false;
    }
    // The skip's result is added as the byte length of the settings, so position lands on the
    // first record after them.
    std::uint64_t position = section.fileOffset + sizeof(ClickHeader) + SkipSettingsOfCurrentFile(start->Mask());
    // Every click up to the next section start, or to where the scan of the
    // file stopped.
    for (auto record = reader.acceptedRecordAt(position); record && record->header.KindOf() != RecordKind::Settings;
         record = reader.acceptedRecordAt(position)) {
        if (record->header.KindOf() == RecordKind::Click) {
            OldClick* click = OldClick::OldClickFromFile(position);
            click->CopyHeader(record->header, 3);
            // Linking in file order makes the later run from Oldest through Newer meet the clicks
            // in that same order, which the intervals depend on.
            click->LinkAsNewest();
        }
        // Records of other kinds are stepped over too, without making a click.
        position = record->next;
    }
    return true;
}

std::string WriteCartwheelsSection(const SectionPoint& section, int number, plat::WindowHandle owner)
{
    // A section that cannot be loaded yields an empty text, so the calling walk writes nothing for
    // it and goes on.
    if (!LoadSectionClicksForStatistics(section, owner))
        return {};
    SectionStatistics statistics;
    for (OldClick* click = OldClick::Oldest(); click; click = click->Newer()) {
        const ClickHeader& header = click->Header();
        const int code = EventTypeCode(header);
        // Code 0 and echoes are left out here; negative codes and those above 24 are dropped by
        // Add.
        if (code == 0 || click->TestFlag(ClickFlagEcho))
            continue;
        statistics.Add(code, header.StartSample, header.Bearing(), PeakToPeak(*click));
    }
    std::string lines;
    // Rate and path come from the globals of the open file, so the lines have to be made before
    // that file is closed.
    for (const CodeStatistics& r : statistics.Results())
        lines += CartwheelsLine(r, section.start, g_InputWaveFormat.samplesPerSec, g_ClickFilePath,
                                number);
    return lines;
}
