// The bulk sound-file analysis form drives the main window with
// MainMsgBulkAnalysis: it registers its window (code 6), asks for each WAV
// file to be analysed as fast as it can be read (code 3) or while it plays
// (code 4), asks for the position (code 7) and stops (code 1). The main
// window answers every file with one code 5 to the form once the file is
// done: lParam 0 when its click file was saved, 1 when the file was
// skipped (it could not be opened or its run could not start), so the
// form moves on at every code 5 and can name the files it skipped, with
// the reason (BulkSkipReason).
//
// Threads: GUI thread only.
#pragma once
#include "platform/core/Message.h"

#include <cstdint>
#include <string>

// 0 until the form registers itself (MainMsgBulkAnalysis code 6).
extern plat::WindowHandle g_BulkFormWindow;

enum BulkCode : plat::WParam {
    BulkStop = 1,
    BulkAnalyseFast = 3,
    BulkAnalysePlaying = 4,
    BulkFileFinished = 5,
    BulkRegister = 6,
    BulkPosition = 7,
};

// lParam of code 5 to the form. BulkDiskFull: the click file cannot take
// what the run found, or its final name (a full disk); it stays open, with
// the clicks kept in memory, and the batch is to stop (BulkStopReason).
enum BulkFileResult : plat::LParam { BulkFileSaved = 0, BulkFileSkipped = 1, BulkDiskFull = 2 };

// Why the latest file skipped by code 3 or 4 was skipped ("" when nothing
// told why, or for a file that was not skipped): a file that could not be
// read, or whose run the settings or the acquisition refused, is never told
// by a message box, which would hold the unattended run.
std::string BulkSkipReason();

// Why the batch is to stop (BulkDiskFull): the click file, the reason and
// how many clicks wait in memory for room (or why the file keeps its
// temporary name); and whether the recording in hand was analysed (in
// part: up to the full disk) or not at all.
struct BulkStopCause {
    std::string reason;
    bool fileInHandAnalysed = false;
};
const BulkStopCause& BulkStopReason();

// The run of the batch's recording in hand found `count` clicks that came
// closer to the next than the trigger can tell apart (told once, as the
// run ends): the count is kept for the form, which names the recording
// with it when the batch ends, and true is returned. False when no
// recording of a batch is in hand: the run is the user's own, to be told
// at once.
bool KeepCrowdedClicksForBatch(std::uint32_t count);
// The crowded clicks kept for the batch's latest recording (0 when none).
std::uint32_t BulkCrowdedClicks();

// A run started by the form (codes 3 and 4) is going on: set when its
// detection started, cleared by codes 5 and 1. A file played through the
// sound card (code 4) that comes to its end then finishes as a directly
// read one does.
bool BulkRunActive();

// Tenths of a second in `samples` at `rate` (0 for a rate of 0), computed
// without overflow for any 32-bit sample count.
std::int64_t TenthsOfSeconds(std::uint32_t samples, std::uint32_t rate);
