// The detection thread: works through the acquisition's circular buffer
// block by block (a tenth of a second of frames) behind the acquisition,
// filters each block in place, runs the first-level trigger over it, tracks
// the backlog, opens and ends sections and posts everything it has to say
// to the main window. It only posts to the main window, never sends to it,
// so the main window's thread may wait for it to end without a time-out.
//
// Threads: AnalysisThreadProc is the body of the detection thread, which
// the run control creates for each run (StartDetectionThread) after the
// acquisition reports that it runs, ends with a stop request and joins.
// The acquisition window answers its queries on the acquisition thread.
#pragma once
#include "platform/core/MessageCore.h"

#include <cstdint>

// The most clicks that may wait unhandled in the main window's queue while
// the detector reads a WAV file directly, faster than real time; beyond it
// the detector waits for the main window to catch up. Few enough that the
// main window stores them all within a fraction of a second, which is what
// a Stop waits for once the detector has ended.
inline constexpr int MaxPendingClicks = 400;

// Runs one detection run against the acquisition's hidden window, posting
// to the main window; returns 0.
int AnalysisThreadProc(plat::WindowHandle adcWindow, plat::WindowHandle mainWindow);

// Starts AnalysisThreadProc on the thread at the lowest priority.
void StartDetectionThread(plat::Thread& thread, plat::WindowHandle adcWindow, plat::WindowHandle mainWindow);
