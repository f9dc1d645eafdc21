// Levels of a click: the band level (the filtered amplitude of the header),
// its value in dB, the peak-to-peak amplitude of the filtered waveform, and
// the energy between two frequencies of a power spectrum.
// GUI thread only (they read the settings blocks and the click's caches).
#pragma once
#include <cstdint>

struct AnalysisParams;
class OldClick;

// Linear band level: the root of the power spectrum summed over the pass
// band of settings (high-pass to low-pass, the notch left out) divided by
// the transform length. settings null: the current analysis settings.
// 0 without a waveform.
float BandLevel(OldClick& click, const AnalysisParams* settings);

// Level in dB re 1 uPa. Mode 0: of the mean of the two channel peaks; any
// other mode: of the band level per sample (computed and stored first when
// the header holds none); mode -1: the display's choice.
float AmplitudeDb(OldClick& click, int mode);

// Half the sum of both channels' peak-to-peak amplitudes of the filtered
// waveform (current settings) between the pre- and post-trigger samples.
// The recorded samples are never changed; a waveform loaded from the click
// file for this is released again.
int PeakToPeak(OldClick& click);

// Bin of a frequency in Hz (truncated, negative as 0) for a transform length.
int BinOfFrequency(double frequency, int length);

// Sum of the bins of an h-bin power spectrum (transform length 2h) from
// the bin of f1 to the bin of f2 inclusive; 0 when f1's bin lies above f2's.
double BandEnergy(const float* spectrum, int h, double f1, double f2);
// The same energy as a level in dB re 1 uPa per sample of the click.
double BandEnergyDb(const OldClick& click, const float* spectrum, int h, double f1, double f2);
