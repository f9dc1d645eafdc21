// One run of the detection thread: set-up against the acquisition, the
// block loop with its run control, waits and backlog rule, the sections and
// the tear-down. The first-level trigger does the work on each frame.
//
// Threads: the detection thread (made and run by AnalysisThreadProc).
#pragma once
#include "acquisition/AdcQueryBlock.h"
#include "acquisition/DetectionContext.h"
#include "acquisition/FirstLevelTrigger.h"
#include "platform/core/Message.h"

#include <cstdint>

class DetectionLoop {
public:
    DetectionLoop(plat::WindowHandle adcWindow, plat::WindowHandle mainWindow);

    // Set-up, block loop, tear-down; returns 0.
    int AnalysisThreadProc();

private:
    // The block loop; the end reason that ended it, or 0 for a trigger mode
    // other than 1 and 2.
    std::uint32_t AnalysisLoop();
    // Acts on the requests and the preparing state: 1 to end the loop, 2 to go on.
    int AnalysisRunControl();
    void AnalysisStart();
    void AnalysisEnd(std::uint16_t reason);
    void SetAnalysisState(std::uint32_t state);
    void SetBlockSize();

    // Sends AdcMsgQuery with the query block; the acquisition's status.
    std::uint32_t Query(std::uint32_t request);
    std::uint64_t Unprocessed() const { return ctx_.available - ctx_.processed; }
    std::uint32_t EndOfData();
    // Piped input, at the end of a run (a stop, or the acquisition idle):
    // the frames waiting in the pipe are fetched (while it still runs) and
    // every whole block that has come is analysed, so nothing delivered
    // before the end is lost. Other inputs end at once.
    void AnalyseWhatCame(bool fetch);
    // Waits for the main window while too many clicks are unhandled
    // (direct WAV input only); false when a stop came meanwhile.
    bool WaitForMainWindow();
    // Filters, trigger, backlog and report of one block; an end reason, or
    // 0 to go on.
    std::uint32_t ProcessBlock(bool& triggerRan);
    std::uint32_t Backlog();

    plat::WindowHandle adcWindow_;
    DetectionContext ctx_;
    FirstLevelTrigger trigger_;
    AdcQueryBlock query_;
    std::uint32_t device_ = 0;
    std::uint32_t block_ = 1;
    std::uint32_t wanted_ = 3;
    std::uint64_t target_ = 0;          // preparing: frame at which the first section starts
    bool sectionChangeNoted_ = false;   // a new section was requested at the last boundary
    std::uint64_t nextReport_ = 0;
};
