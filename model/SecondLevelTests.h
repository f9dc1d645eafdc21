// The second level of detection: every click the first-level trigger found
// is measured (channel peaks, type, delay) and kept only when it passes the
// narrow-band, energy and forward-bearing tests that are switched on. Each
// tested value also goes to the second-level trigger window (SecondLevelFeeds.h).
//
// GUI thread only: it runs in the main window's handler of each new click.
#pragma once
#include "model/SettingsBlocks.h"

class OldClick;

// Measures and tests a new click (header set 1); true keeps it. While the
// detector has a backlog the click is only given its peaks and marked
// unprocessed, and kept. With real-time classification on it gets its type
// first; a click of a type with its own filter has its delay and band level
// measured through that filter, any other click through the current
// analysis settings.
bool SecondLevelTrigger(OldClick& click, bool backlog);

// Band level (stored at +32), narrow-band test and energy test, with the
// window and filter of settings; true passes.
bool SpectralTriggerTests(OldClick& click, const AnalysisParams& settings);

// The forward bearing veto: a click whose bearing lies below the veto angle
// fails while the veto removes clicks; true passes.
bool BearingVetoTest(OldClick& click);

// The narrow-band ratio in percent: the largest sum of two neighbouring bins
// of an h-bin power spectrum (within the range of SecondLevelParams when it
// is limited) over the click energy E. NaN when E is 0.
double NarrowBandRatio(const float* spectrum, int h, double energy);
