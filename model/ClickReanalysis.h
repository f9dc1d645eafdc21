// Re-analysis of stored clicks: delay, band level and type measured again
// with other settings and stored when they changed.
// GUI thread only.
#pragma once
#include <cstdint>

struct AnalysisParams;
class OldClick;

// Measures the delay again (settings null: the off-line analysis settings)
// within the hydrophones' separation, as detection does (MeasureArrayDelay);
// stores delay, fraction and correlation in both header sets only when the
// delay or the stored fraction changed. A click with nothing to correlate
// (no waveform, or nothing left by the band stops) keeps what it has. True
// when it stored them.
bool RecalculateDelay(OldClick& click, const AnalysisParams* settings = nullptr);

// Measures the band level again (settings null: off-line); stores it in
// both header sets unless it equals the stored one and the click has no
// database status, or there is nothing to measure: a band that leaves
// nothing at the sample rate (BandLeavesNothing), or a level of 0 (no
// waveform). True when it stored it.
bool RecalculateAmplitude(OldClick& click, const AnalysisParams* settings = nullptr);

// Classifies the click again and stores a changed type in both header sets;
// a record that is not a click keeps its type. The click's buffers are
// released afterwards (the waveform only when it can be read back from the
// click file). Returns the type.
std::uint8_t RecalculateType(OldClick& click);

// Releases the click's caches, and its waveform when the open click file
// holds it; a click not (yet) written keeps its only copy.
void ReleaseReloadableBuffers(OldClick& click);
