// The click data output (command 7): the clicks held in memory written to
// a text file, one row of chosen columns per click or one block of lines
// per click holding its waveform, as the settings block TextOutputParams
// (0x400) says. The "Text File Output" form edits the block and the events'
// output flags before the file is named; the block is saved after each
// output. Command 170 (coda output) only says it is not there.
//
// Threads: GUI thread only. The walk dispatches no messages, so the click
// list stays as it is while it runs.
#pragma once
#include "model/ClickHeader.h"
#include "model/SettingsBlocks.h"

#include <array>
#include <cstdint>
#include <string>
#include <utility>

class BTPlot;
class OldClick;
class TSonadexMDIClient;
class TextOutputFile;

// One output of click data: the options it was started with and what it
// keeps from click to click (the coda counters and the previous click of
// each event type code).
class ClickDataWriter {
public:
    // selection: the bearing/time display's plot while the display is open;
    // its selection limits the clicks with the scope "Current Screen / Zoom
    // Area". Null: every click counts as inside.
    ClickDataWriter(const TextOutputParams& options, const BTPlot* selection);

    // "Click; time; whale" and the names of the columns switched on.
    std::string HeaderLine() const;
    // Whether the click goes to the output, by the tests in their order:
    // codas only, tracked only, scope, echoes, its event's output flag (or,
    // without an event, "Unasigned Clicks").
    bool Passes(OldClick& click) const;
    // The click's row or block when it passes (and counted), else nothing.
    std::string Output(OldClick& click);
    std::string TextRow(OldClick& click);
    std::string WaveformBlock(OldClick& click);
    // The click's time in the chosen format.
    std::string ClickTimeText(const OldClick& click) const;

    int Count() const { return count_; }

private:
    // The counter and the position of the click's coda; 0 and 0 without one.
    std::pair<std::uint32_t, int> Coda(const ClickHeader& header, int code);

    TextOutputParams options_;
    const BTPlot* selection_;
    std::array<std::uint32_t, 25> codaCounters_{};
    std::array<std::uint32_t, 25> previousStart_{};
    int count_ = 0;
};

// The event type code of a header: the byte at +20 read as signed.
int EventTypeCode(const ClickHeader& header);

// Writes every click in memory, oldest first, to the file as the options
// in g_TextOutputParams say (the header line first for text rows); the
// number of clicks written.
int WriteClickData(TextOutputFile& file);

// Command 7 "&Click Data...".
void ClickDataOutput(TSonadexMDIClient& client);
// Command 170: "Coda output is not yet implemented".
void CmCodaOutput(TSonadexMDIClient& client);
