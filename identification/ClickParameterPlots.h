// The parameter plots of the click type form: each of its five "Plot"
// buttons measures every click in memory with the type's settings, as the
// classification measures it, and has Matlab draw the spread of the
// measures (a scatter plot or a histogram in its current figure), the
// type's limits drawn over the energy bands.
//
// The measures go to Matlab as 1 x m matrices, one element per click
// measured, oldest first. A click whose waveform cannot be read, or whose
// spectrum cannot be made, has no measures: it is left out rather than
// drawn at 0 (0 dB, 0 Hz). Each click's buffers are let go once it is
// measured (its waveform only when the click file holds it).
//
// Threads: GUI thread only, behind the progress pop-up.
#pragma once
#include "platform/core/Message.h"

class TClickIdNormal;

enum class ParameterPlot {
    EnergyBands,     // "engTest", "engCtrl", "engCtrl2" in dB, with the limits
    PeakFrequency,   // "peakFreq", "peakWidth" in Hz
    ClickLength,     // "clickLength" in ms
    ZeroCrossings,   // "clickSlope" in kHz per ms, "nZeroCrossings"
    MeanFrequency,   // "meanFreq" in kHz
};

// The clicks the plots walk: every click in memory.
int GetSelectedClickCount();

// The progress pop-up moves at every this many clicks, about 200 times a walk.
int PlotProgressStep(int clicks);

// Measures the first `clicks` clicks in memory and sends the plot (without
// an engine, or when the operator does not go on past the energy bands'
// question about frequencies above half the sample rate, nothing).
void PlotClickParameters(ParameterPlot plot, const TClickIdNormal& type, plat::WindowHandle owner, int clicks);
