// The envelope of a click: per channel the magnitude of the analytic signal
// (the one-sided spectrum transformed back), optionally band-stopped first.
// GUI thread only: the work arrays are shared by all clicks.
#pragma once
#include <cstdint>
#include <vector>

struct AnalysisParams;
class OldClick;

// Computes the envelope of both channels into the click's envelope buffer,
// min(L, n) interleaved frames, L the click FFT length; the band stops of
// settings are applied when settings are given. Null without a waveform.
const std::vector<std::int16_t>* GetEnvelope(OldClick& click, const AnalysisParams* settings);
