// A re-analysis run over stored clicks: the bearing (the delay between the
// channels), the filtered amplitude and the click type measured again for
// the clicks of the marked area, the current section, every section of the
// open file or every click file of a folder, and the section's effort rows
// written again in the event database.
//
// The run goes through the clicks one at a time, loading each waveform,
// measuring and releasing it at once, so a file is never held in memory
// whole. It lets the toolkit's waiting events (painting, the form's Cancel)
// and the program's messages through every 1000th click, after every
// change of section and after every file, and stops (after the click in
// hand) when its host says it no longer runs. What it asks of the main
// window and the bearing/time display (open a file, go to a section, the
// marked area, a redraw) goes through the session listener.
//
// A section without clicks in memory has them read for the run (with the
// bearing/time display closed nothing else reads them); a section that
// holds none is passed over and the file run goes on with the next.
//
// A file at whose sample rate the analysis filter leaves nothing (a high
// pass at or above half the rate), or a file that may only be read, is not
// measured: the host is told, naming the file, and the file is left
// unchanged; a folder run goes on with the next file. A click whose filtered waveform is all zero keeps its measures.
//
// Threads: GUI thread only.
#pragma once
#include "platform/core/Message.h"

#include <cstdint>
#include <string>
#include <vector>

class OldClick;

struct ReAnalysisJobs {
    bool bearings = false;
    bool amplitude = false;
    bool speciesId = false;
    bool rewriteEffort = false;
};

enum ReAnalysisScope : std::uint32_t {
    ScopeMarkedArea = 0,
    ScopeSection = 1,
    ScopeFile = 2,
    ScopeFolder = 3,
};

// What the run shows on its form and asks of it.
class ReAnalysisHost {
public:
    virtual ~ReAnalysisHost() = default;
    // False once the operator asked the run to stop.
    virtual bool Running() const = 0;
    // The click progress: range 0..maximum at position 0, then positions.
    virtual void SetClickRange(int maximum) = 0;
    virtual int ClickMaximum() const = 0;
    virtual void SetClickPosition(int position) = 0;
    // The progress over sections or files.
    virtual void SetSpanRange(int maximum) = 0;
    virtual void SetSpanPosition(int position) = 0;
    // Lets the waiting messages through.
    virtual void Pump() = 0;
    // Tells the operator why a file was left unchanged.
    virtual void Refuse(const std::string& message) = 0;
};

class ClickReAnalysisRun {
public:
    ClickReAnalysisRun(ReAnalysisHost& host, const ReAnalysisJobs& jobs, ReAnalysisScope scope);

    // The whole run; afterwards the file that was open is open again at its
    // section and the changed clicks in memory are written. owner readies
    // the classifier; folder and pattern are the folder scope's.
    bool Run(plat::WindowHandle owner, const std::string& folder, const std::string& pattern);
    // The clicks in memory; reset starts the click progress afresh.
    bool RunSection(bool reset);
    bool RunFile(bool topLevel);
    bool RunFolder(const std::string& folder, const std::string& pattern);

    std::int32_t ClicksCounted() const { return clicks_; }
    std::int32_t FilesDone() const { return files_; }
    std::int32_t SectionsDone() const { return sections_; }
    bool DatabaseSummary() const { return databaseSummary_; }

    // What the whole run did, for the user: clicks re-analysed and changed,
    // and whether the file (the files of a folder) was rewritten or left as
    // it was, and why. Empty after a run whose one file was refused (the
    // host was told why then).
    std::string Report() const;

private:
    // True, after telling the host, when the jobs would change a file that
    // may only be read, or measure with the filter and it leaves nothing at
    // the open file's sample rate.
    bool RefusedFile();
    void HandleClick(OldClick& click, std::vector<std::int32_t>& counts, std::int32_t& identified,
                     std::int32_t& untyped);
    bool MeasuresClicks() const { return jobs_.bearings || jobs_.amplitude || jobs_.speciesId; }

    ReAnalysisHost& host_;
    ReAnalysisJobs jobs_;
    ReAnalysisScope scope_;
    bool databaseSummary_ = false;
    std::int32_t clicks_ = 0;
    std::int32_t files_ = 0;
    std::int32_t sections_ = 0;

    // The run's tally for its report.
    struct Tally {
        std::int32_t valid = 0;        // valid clicks met
        std::int32_t handled = 0;      // clicks re-analysed
        std::int32_t changed = 0;      // clicks whose delay, amplitude or type changed
        std::int32_t ownFilter = 0;    // clicks measured with their click type's own filter
        std::int32_t filesChanged = 0;
        std::int32_t filesRefused = 0;
        std::int32_t effortSections = 0;   // sections whose effort rows were written again
        bool changedInFile = false;
        bool stopped = false;
        bool noFolder = false;   // the folder to run over does not exist
        std::string file;   // the file (or the folder) the run was over
    } tally_;
};
