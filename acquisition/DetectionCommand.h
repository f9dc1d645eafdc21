// The requests the GUI thread makes of the running detection thread, and the
// backlog flag the detection thread shows the GUI thread.
//
// g_DetectionCommand holds one bit per request. Requests are raised with
// fetch_or, so none overwrites another, and the detector clears only the bit
// it has acted on; at a block boundary it acts on the highest first: stop,
// then new section, then reload of the thresholds. The run control clears
// the word before it creates a detection thread; the thread itself never
// clears it at its start, so a request raised early is not lost.
//
// Threads: any thread may raise a request; the detection thread clears
// them and alone writes g_FastStore, which any thread may read. The
// thresholds go into TriggerParams on the GUI thread only.
#pragma once
#include <atomic>
#include <cstdint>

enum DetectionRequest : std::uint32_t {
    DetectionStop = 1,          // end the run (the open section ends with reason 2)
    DetectionNewSection = 2,    // end the section and start the next one at once
    DetectionReload = 4,        // the ON and OFF thresholds of TriggerParams changed
};

extern std::atomic<std::uint32_t> g_DetectionCommand;
// Set while more than half the buffer waits unprocessed, cleared below a
// fifth: the main window then stores clicks unprocessed.
extern std::atomic<std::uint8_t> g_FastStore;

// Before a detection thread is created.
void ClearDetectionCommand();
void RequestDetection(DetectionRequest request);
bool DetectionRequested(DetectionRequest request);
// The detector, once it has acted on a request.
void ClearDetectionRequest(DetectionRequest request);

// The threshold change of the trigger windows: writes ON (+24) and OFF
// (+22) into TriggerParams, counts the change and raises the reload
// request, all under the settings lock.
void StoreThresholdsForReload(std::int16_t on, std::int16_t off);
// The threshold changes StoreThresholdsForReload has made; read with the
// settings lock held, in the same hold as the thresholds themselves.
std::uint32_t ThresholdEdits();

struct HistogramReport;
// The main window, as it takes the once-a-second report: writes the
// thresholds it carries into TriggerParams under the settings lock. ON and
// OFF go in only when the trigger worked them out from the latest change
// of the user's: a report made before the detector took a change (the
// reload still pending, or the report waiting behind the change) would put
// the old values back.
void StoreReportedThresholds(const HistogramReport& report);
