// The Wigner-Ville plot of one click, drawn by the Matlab function vcWigner
// (VcWigner.h) in its own figure. GUI thread only.
#pragma once
#include "platform/core/Message.h"

class OldClick;

// Puts the click's waveform into Matlab as "clickWave" (2 x n, row 1 the
// first channel) and the sample rate as "sr", enters the function's folder
// and calls vcWigner(clickWave, sr); Matlab's answers are not looked at.
// True when it was sent; false without an engine or when the click has
// frames but its waveform cannot be read.
bool MatlabWignerPlot(plat::WindowHandle owner, OldClick& click);
