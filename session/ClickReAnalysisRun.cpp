/*
 * Walks stored clicks and measures them again, from the widest scope down to the single click. Run
 * picks the scope: RunFolder opens files and hands each accepted one to RunFile, RunFile steps
 * through sections, and RunSection gives each click that qualifies to HandleClick. These methods
 * share the click counters and the tally, which Run clears at its start and Report turns into
 * text, so Report is meant to be asked after Run. Stopping is cooperative: the loops ask the host
 * whether it still runs, and Run restores the file and section on the way out.
 */
#include "session/ClickReAnalysisRun.h"

#include "model/ClickReanalysis.h"
#include "model/FftBandStops.h"
#include "model/FolderFiles.h"
#include "model/OldClick.h"
#include "model/OpenFileState.h"
#include "model/ReadOnlyClickFile.h"
#include "model/SectionPoint.h"
#include "model/SettingsAccessors.h"
#include "model/SettingsLock.h"
#include "session/ClickIdSettings.h"
#include "session/EventDatabase.h"
#include "session/SessionListener.h"

#include <algorithm>
#include <filesystem>

namespace {

constexpr std::int32_t kPumpEvery = 1000;
constexpr std::int32_t kProgressMoves = 500;

// Gives 0 when no section is current; RunFile numbers its sections from 1, so 0 matches none of
// them.
std::uint32_t CurrentSectionNumber() { return g_CurrentSection ? g_CurrentSection->number : 0; }

// The clicks of the current section, read for the run when none are in
// memory (with the bearing/time display closed nothing else reads them).
bool ClicksInMemory()
{
    // Reads only when the list is empty, so clicks already in memory are used as they stand.
    if (!OldClick::Oldest())
        sessionListener().LoadSectionClicks();
    return OldClick::Oldest() != nullptr;
}

// The filter of the click's own type, when its type has one; null means
// the off-line analysis settings.
const AnalysisParams* FilterOf(const OldClick& click)
{
    const std::uint8_t code = click.Header(3).Type;
    if (code == 0 || !g_ClickIdSettings)
        return nullptr;
    // The returned pointer leads into the type object without keeping it alive, so it has to be
    // used before the type list can change, as HandleClick does within one click.
    const std::shared_ptr<TClickIdSet> type = g_ClickIdSettings->GetType(code);
    return type ? &type->FiltParms : nullptr;
}

// Why a file is left unchanged: its rate and the filter that leaves nothing.
std::string EmptyBandText(const std::string& path, const AnalysisParams& filter, std::int64_t rate)
{
    // A low pass of 0 or less is left out of the message; the high pass is named in either case.
    const std::int64_t lowPass = FrequencyHz(filter, filter.lowPass);
    return "Re-analysis left " + path + " unchanged: the filter (high pass " +
           std::to_string(FrequencyHz(filter, filter.highPass)) + " Hz" +
           (lowPass > 0 ? ", low pass " + std::to_string(lowPass) + " Hz" : std::string()) +
           ") leaves nothing of its clicks at its sample rate of " + std::to_string(rate) + " Hz.";
}

} // namespace

ClickReAnalysisRun::ClickReAnalysisRun(ReAnalysisHost& host, const ReAnalysisJobs& jobs, ReAnalysisScope scope)
    : host_(host), jobs_(jobs), scope_(scope)
{
}

bool ClickReAnalysisRun::Run(plat::WindowHandle owner, const std::string& folder, const std::string& pattern)
{
    if (jobs_.speciesId)
        sessionListener().PrepareClickId(owner);
    // An empty path records that no file was open, and then nothing is reopened at the end.
    const std::string path = g_ClickFile ? g_ClickFilePath : std::string();
    const std::uint32_t section = CurrentSectionNumber();
    clicks_ = files_ = sections_ = 0;
    tally_ = Tally{};
    // For the folder scope the report names the folder as given, otherwise the file name without
    // its directories.
    tally_.file = scope_ == ScopeFolder ? folder : std::filesystem::path(path).filename().string();
    bool result = false;
    if (scope_ == ScopeFolder) {
        result = RunFolder(folder, pattern);
    } else if (g_ClickFile && RefusedFile()) {
        tally_.filesRefused = 1;
    } else {
        // The marked area and the single section share RunSection, whose loop leaves out the
        // clicks outside the area.
        result = scope_ == ScopeFile ? RunFile(true) : RunSection(true);
        // The flag gathers over all sections of the file, so a file with changes in several
        // sections still counts once.
        tally_.filesChanged = tally_.changedInFile ? 1 : 0;
    }
    tally_.stopped = !host_.Running();
    // A folder run may end with another file open. The file is restored before the section,
    // because section numbers only have meaning within the open file.
    if (!path.empty() && path != g_ClickFilePath)
        sessionListener().OpenClickFile(path);
    if (g_CurrentSection && CurrentSectionNumber() != section)
        sessionListener().GotoSection(section);
    // What the run changed is written now, not only when the section is left.
    sessionListener().SaveClicksInMemory();
    return result;
}

// Runs the chosen jobs on one click and finds out whether they changed it by comparing its header
// before and after.
void ClickReAnalysisRun::HandleClick(OldClick& click, std::vector<std::int32_t>& counts, std::int32_t& identified,
                                     std::int32_t& untyped)
{
    // This has to be a copy: a reference would show the new values and the comparison below would
    // never find a change.
    const ClickHeader before = click.Header();
    ++tally_.handled;
    // The type comes before the measures, because FilterOf reads it from the click and so picks
    // the filter by the type just found.
    if (jobs_.speciesId) {
        const std::uint8_t code = RecalculateType(click);
        const std::int32_t index = g_ClickIdSettings ? g_ClickIdSettings->IndexOfCode(code) : -1;
        // A code without a place in counts goes to untyped. With three types the valid indexes are
        // 0 to 2, so -1 and 3 both land there, and identified stays the sum of untyped and all
        // counts.
        if (index < 0 || static_cast<std::size_t>(index) >= counts.size())
            ++untyped;
        else
            ++counts[static_cast<std::size_t>(index)];
        ++identified;
    }
    const AnalysisParams* filter = FilterOf(click);
    if (jobs_.bearings)
        RecalculateDelay(click, filter);
    if (jobs_.amplitude)
        RecalculateAmplitude(click, filter);
    if (filter && (jobs_.bearings || jobs_.amplitude))
        ++tally_.ownFilter;
    const ClickHeader& after = click.Header();
    // A click measured again to the same values counts as handled but not as changed.
    if (after.Delay != before.Delay || after.DelayFraction != before.DelayFraction ||
        after.FilteredAmplitude != before.FilteredAmplitude || after.Type != before.Type) {
        ++tally_.changed;
        tally_.changedInFile = true;
    }
    ReleaseReloadableBuffers(click);
}

bool ClickReAnalysisRun::RefusedFile()
{
    // The measures and types go into the click headers; the effort rows go
    // to the database alone.
    if ((jobs_.bearings || jobs_.amplitude || jobs_.speciesId) && ClickFileReadOnly()) {
        host_.Refuse(ReadOnlyClickFileBox().text);
        return true;
    }
    // The test below concerns the analysis filter, so a run without bearings or amplitude skips
    // it.
    if (!jobs_.bearings && !jobs_.amplitude)
        return false;
    // One copy of the filter and one of the rate serve both the test and the message, so the text
    // names the values that were refused.
    const AnalysisParams filter = LockedCopy(g_OfflineAnalysisParams);
    const std::int64_t rate = LockedCopy(g_InputWaveFormat).samplesPerSec;
    if (!BandLeavesNothing(filter, rate))
        return false;
    host_.Refuse(EmptyBandText(g_ClickFilePath, filter, rate));
    return true;
}

// Returns false only when the section has no clicks; a run stopped halfway still returns true, so
// callers ask the host about stopping.
bool ClickReAnalysisRun::RunSection(bool reset)
{
    if (!ClicksInMemory())
        return false;
    const ClickIdList* types = g_ClickIdSettings ? g_ClickIdSettings->GetTypeList() : nullptr;
    // One slot for each type, in list order. Without a list it is empty and HandleClick counts
    // every click as untyped.
    std::vector<std::int32_t> counts(types ? types->size() : 0, 0);
    std::int32_t identified = 0;
    std::int32_t untyped = 0;
    if (jobs_.speciesId)
        databaseSummary_ = RebuildClassificationTable();
    if (jobs_.rewriteEffort && RewriteSectionEffort())
        ++tally_.effortSections;
    // In a folder run reset is false: RunFile has set the range to the whole file, and clicks_
    // goes on counting across its sections.
    if (reset) {
        host_.SetClickRange(g_CurrentSection ? static_cast<int>(g_CurrentSection->clicks) : 0);
        clicks_ = 0;
    }
    // For 20000 clicks the step is 40, giving 500 moves. Below 500 clicks the division yields 0,
    // and the lower bound of 1 keeps the remainder below from dividing by zero.
    const std::int32_t step = std::max(1, host_.ClickMaximum() / kProgressMoves);
    for (OldClick* click = OldClick::Oldest(); click; click = click->Newer()) {
        if (click->IsNotAClick(3))
            continue;
        ++clicks_;
        ++tally_.valid;
        // Clicks outside the marked area move the progress too, since the range counts the whole
        // section.
        if (clicks_ % step == 0)
            host_.SetClickPosition(clicks_);
        if (scope_ != ScopeMarkedArea || sessionListener().InMarkedArea(*click)) {
            HandleClick(*click, counts, identified, untyped);
            if (clicks_ % kPumpEvery == 0)
                host_.Pump();
        }
        // Leaves only the loop: the redraw and the summary of the clicks handled so far still
        // follow.
        if (!host_.Running())
            break;
    }
    sessionListener().RedrawBearingDisplay();
    if (jobs_.speciesId && databaseSummary_)
        WriteClassificationSummary(identified, untyped, counts);
    return true;
}

// At top level the span progress counts sections and the click progress starts again in each.
// Below a folder run the span progress belongs to the files, so the click progress covers the
// whole file instead.
bool ClickReAnalysisRun::RunFile(bool topLevel)
{
    clicks_ = 0;
    const std::uint32_t count = SectionCount();
    if (topLevel) {
        host_.SetSpanRange(static_cast<int>(count));
        sections_ = 0;
    } else {
        // Summed in 64 bits and then capped for the int range: three sections of 1000000000 clicks
        // give 3000000000, which is shown as 2147483647.
        std::int64_t total = 0;
        for (std::uint32_t n = 1; n <= count; ++n)
            if (const SectionPoint* section = FindSection(n))
                total += section->clicks;
        host_.SetClickRange(static_cast<int>(std::min<std::int64_t>(total, 0x7FFFFFFF)));
    }
    if (count == 0)
        return RunSection(false);
    for (std::uint32_t n = 1; n <= count; ++n) {
        if (g_CurrentSection && CurrentSectionNumber() != n) {
            sessionListener().GotoSection(n);
            host_.Pump();
        }
        // A section without clicks is passed over; the next one follows.
        RunSection(topLevel);
        // Sections passed over for lack of clicks count as well, so the progress reaches its end.
        ++sections_;
        if (topLevel)
            host_.SetSpanPosition(sections_);
        if (!host_.Running())
            return true;
    }
    return true;
}

bool ClickReAnalysisRun::RunFolder(const std::string& folder, const std::string& pattern)
{
    // With an error code the query does not throw; a path that cannot be examined is treated like
    // a missing folder.
    std::error_code error;
    if (!std::filesystem::is_directory(folder, error)) {
        tally_.noFolder = true;
        return false;
    }
    const std::vector<std::string> names = MatchingFileNames(folder, pattern.empty() ? "*.clk" : pattern);
    host_.SetSpanRange(static_cast<int>(names.size()));
    int opened = 0;
    for (const std::string& name : names) {
        // A file that does not open ends the folder run, unlike a refused one, which is only
        // skipped.
        if (!sessionListener().OpenClickFile(PathInFolder(folder, name)))
            return false;
        host_.SetSpanPosition(++opened);
        host_.Pump();
        if (RefusedFile()) {
            ++tally_.filesRefused;
            // The continue below skips the check at the end of the loop, so a stop has to be
            // noticed here too.
            if (!host_.Running())
                return false;
            continue;
        }
        ++files_;
        // Cleared for each file, because HandleClick only ever sets it; otherwise one changed file
        // would make all later ones count as changed.
        tally_.changedInFile = false;
        RunFile(false);
        if (tally_.changedInFile)
            ++tally_.filesChanged;
        if (!host_.Running())
            return false;
    }
    return true;
}

std::string ClickReAnalysisRun::Report() const
{
    const Tally& t = tally_;
    if (scope_ != ScopeFolder && t.filesRefused > 0)
        return {};
    if (t.noFolder)
        return "There is no folder " + t.file + ": no click was re-analysed.";
    std::string report;
    if (t.stopped)
        report = "Re-analysis stopped. ";
    // A run that only rewrites effort rows has no click sentences; its report starts with the
    // effort part.
    if (MeasuresClicks()) {
        report += std::to_string(t.handled) + (t.handled == 1 ? " click" : " clicks") + " re-analysed, " +
                  std::to_string(t.changed) + " changed.\n";
        const bool folder = scope_ == ScopeFolder;
        const std::string subject = folder ? "No click file of " + t.file : "The file " + t.file;
        // With 5 files run and 2 of them changed this ends in "2 of 5."; refused files are not in
        // files_.
        if (t.changed > 0 && folder) {
            report += "Click files rewritten with their changed clicks: " + std::to_string(t.filesChanged) +
                      " of " + std::to_string(files_) + ".";
        } else if (t.changed > 0) {
            report += "The file " + t.file + " was rewritten with the changed clicks.";
        } else {
            report += subject + (folder ? " was rewritten: " : " was left as it was: ");
            // Valid clicks with none handled can only come from the marked area, the one scope
            // that leaves valid clicks out.
            if (t.handled == 0)
                report += t.valid == 0 ? "there were no clicks to re-analyse."
                                       : "no click lies in the marked area.";
            else if (t.ownFilter == t.handled)
                report += "every click is of a click type with a filter of its own, and measured with that "
                          "filter it keeps the values it had.";
            else
                report += "with these settings every click keeps the values it had.";
        }
    }
    if (jobs_.rewriteEffort) {
        // Starts a new line only when text without a line break stands before it.
        if (!report.empty() && report.back() != '\n')
            report += '\n';
        report += "The effort rows of " + std::to_string(t.effortSections) +
                  (t.effortSections == 1 ? " section were" : " sections were") + " written again in the database.";
    }
    return report;
}
