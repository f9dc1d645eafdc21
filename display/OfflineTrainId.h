// Off-line train identification: from a start click of a labelled event,
// the bearing/time display walks forward through the clicks of the marked
// area and lets the power-spectrum correlation window score each unlabelled
// one against the event's reference. A click whose score p exceeds the
// acceptance threshold A, more than the echo window E after the last
// accepted click, joins the event as its new seed and updates the
// reference; a click within the echo window whose spectrum correlates with
// the seed's by at least K joins the event as an echo. The operations are
// members of BearingTimeDisplay (OfflineTrainId.cpp); this is what the
// display keeps of them and the two tests of a candidate.
//
// The run lets the application pump its messages between candidates, so
// clicks, the event and even the display may go meanwhile: the display
// tells the run when its candidate is deleted (the run then ends as after a
// stop), the run finds its event again by number after each pump, and it
// holds the run state, not the display, across the pump.
//
// Threads: GUI thread only.
#pragma once
#include "display/ShownClickRecord.h"

#include <cstdint>
#include <optional>

class OldClick;

// The thresholds of OfflineIdParams a run decides with.
struct TrainThresholds {
    float acceptance = 0.8f;         // A
    std::int32_t echoWindowMs = 30;  // E
    float echoCorrelation = 0.8f;    // K
    static TrainThresholds Current();
};

// A new seed: p > A and t > E, t in whole milliseconds since the last
// accepted click (negative for a click before it).
bool IsNewSeed(float p, std::int32_t t, const TrainThresholds& thresholds);
// An echo of the last seed: r >= K and t <= E.
bool IsEcho(float r, std::int32_t t, const TrainThresholds& thresholds);

// What a run does between two candidates by default: the toolkit's waiting
// events (painting, the mouse and keys, so the operator can stop the run)
// and the application's messages are handled.
void PumpRunMessages();

struct OfflineTrainState {
    // The start click as a record (file, section, number): a click of
    // another section with the same number is not it.
    std::optional<ShownClickRecord> start;
    bool running = false;
    bool stopRequested = false;
    OldClick* candidate = nullptr;   // the click being judged; null once deleted
    bool displayGone = false;        // the display was deleted during a run

    // A deleted candidate ends the run before its next click.
    void ClickDeleted(const OldClick* click)
    {
        if (click && click == candidate) {
            candidate = nullptr;
            stopRequested = true;
        }
    }
};
