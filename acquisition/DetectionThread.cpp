/*
 * Carries out a detection run in a DetectionLoop local to the thread that runs it, and starts that
 * thread. The window handles are captured by value because the starting function's parameters may
 * be gone before the thread uses them.
 */
#include "acquisition/DetectionThread.h"

#include "acquisition/DetectionLoop.h"

int AnalysisThreadProc(plat::WindowHandle adcWindow, plat::WindowHandle mainWindow)
{
    DetectionLoop loop(adcWindow, mainWindow);
    return loop.AnalysisThreadProc();
}

void StartDetectionThread(plat::Thread& thread, plat::WindowHandle adcWindow, plat::WindowHandle mainWindow)
{
    // The GUI thread goes on to make the run's windows.
    thread.start([adcWindow, mainWindow] { AnalysisThreadProc(adcWindow, mainWindow); },
                 plat::Thread::Priority::Lowest, plat::Thread::Placement::OffCreatorsProcessor);
}
