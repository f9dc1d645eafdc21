// Sound levels from sample amplitudes. A plain function; any thread.
#pragma once

// Level in dB re 1 uPa of an amplitude in sample units: 20 log10(|x| /
// 2^(bits-1) x ADC range) - sensitivity. -999 for 0; bits 0 or less mean 16;
// 0.0 when the ADC range makes the voltage 0 or less.
float AmplitudeToDb(float x, int bits, float adcRangeVolts, float sensitivityDb);
