// The length of a click from its envelope: per channel the run of the
// smoothed envelope around its peak that stays within a number of dB of it.
// GUI thread only (the envelope work arrays are shared).
#pragma once
#include "model/OldClick.h"

// Seconds: the mean of both channels' run lengths over the sample rate. The
// runs (first and last frame per channel) go to ranges when given. The
// envelope is taken with the off-line analysis settings; a positive dB
// counts as negative. 0 without a waveform.
double ClickLength(OldClick& click, double dB, int smoothing, ClickRanges* ranges);
