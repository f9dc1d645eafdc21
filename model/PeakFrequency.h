// Where the energy of a click lies in frequency: the peak of its smoothed
// power spectrum with the width of that peak, and the power-weighted mean
// frequency over a band. Frequencies are in Hz at the input sample rate.
// GUI thread only (they read the settings blocks and the click's caches).
#pragma once

class OldClick;

// Over an h-bin power spectrum (transform length 2h): the peak within the
// bins of f0..f1 after a running mean over `smoothing` bins (forced odd and
// at least 1). With width wanted, the width of the bins around the peak
// that stay within dB of it (a positive dB counts as negative).
double PeakFrequencyOf(const float* spectrum, int h, double f0, double f1, int smoothing, double dB,
                       double* width);
// The same over the click's power spectrum (current settings' window, click
// FFT length); 0 without a waveform.
double PeakFrequency(OldClick& click, double f0, double f1, int smoothing, double dB, double* width);

// Power-weighted mean frequency of the bins of f0..f1 inclusive; 0 when they hold no power.
double MeanFrequencyOf(const float* spectrum, int h, double f0, double f1);
double MeanFrequency(OldClick& click, double f0, double f1);
