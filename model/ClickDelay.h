// The delay between the two hydrophones of a click, which gives its bearing:
// by cross-correlating the spectra of the waveform, of its envelope, or from
// the difference of the channels (the bearing noise reduction).
// GUI thread only: the work arrays are shared by all clicks.
#pragma once
#include <cstdint>

struct AnalysisParams;
class OldClick;

struct DelayMeasure {
    std::int16_t delay = 0;     // whole samples, positive when channel 1 lags channel 0
    float fraction = 0.0f;      // sub-sample part, -1..1
    double correlation = 0.0;   // normalised correlation peak
    // False when there was nothing to correlate: no waveform, or a channel
    // left all zero by the band stops. The values above are then 0.
    bool measured = false;
};

// Cross-correlation of the waveform's spectra: settings (null: the current
// analysis settings) give the window and the band stops; with their rotate
// flag a copy of the waveform is straightened first (the click's samples
// stay as recorded); "invert channel 2" negates channel 1. A lag limit of
// 0 or more searches only the lags up to it either way.
DelayMeasure SpectrumDelay(OldClick& click, const AnalysisParams* settings, int lagLimit = -1);

// Cross-correlation of the envelopes' spectra (band stops of settings when given).
DelayMeasure EnvelopeDelay(OldClick& click, const AnalysisParams* settings, int lagLimit = -1);

// EnvelopeDelay when "use the envelope for the bearing" is set, else SpectrumDelay.
DelayMeasure MeasureDelay(OldClick& click, const AnalysisParams* settings, int lagLimit = -1);

// The largest delay the hydrophones can give, and a sample more, in whole
// samples at the current rate: the lag limit of a stored delay.
int SeparationLagLimit();

// The delay a click stores, when it is detected as when it is re-analysed:
// MeasureDelay searched only within SeparationLagLimit, since no sound lies
// further apart on the two hydrophones than their separation (a filter may
// leave a larger correlation peak beyond it).
DelayMeasure MeasureArrayDelay(OldClick& click, const AnalysisParams* settings);

// Delay from the autocorrelation of the channel difference shifted by the
// largest delay D: D minus the lag of its deepest trough. settings (null:
// the detection analysis settings) give the window and band stops. A click
// no longer than D leaves nothing to correlate and gives D.
std::int16_t DifferenceDelay(OldClick& click, const AnalysisParams* settings = nullptr);
