// Small accessors over the settings blocks: sample-rate scaling of the
// analysis frequencies, filter comparisons, channel selections and names.
// GUI thread, or any thread on its own copies of the blocks.
#pragma once
#include "model/SettingsBlocks.h"

#include <cstdint>

// Units of the analysis frequencies for a sample rate: 1000 above 5 MHz,
// 100 above 500 kHz, 10 above 50 kHz, else 1. A negative rate means the
// current sample rate.
int SampleRateScale(std::int64_t rate = -1);

// The scale a record's frequencies are in: the one kept in the record, else
// (a record from before the scale was kept) currentScale, by default the
// current sample rate's. Once kept, a frequency means the same Hz whatever
// file is open.
int FrequencyScale(const AnalysisParams& params, int currentScale);
int FrequencyScale(const AnalysisParams& params);
// Keeps scale as the record's own (the fields keep their values).
void SetFrequencyScale(AnalysisParams& params, int scale);
// A record without a kept scale keeps currentScale: its frequencies go on
// meaning what they mean now.
void KeepFrequencyScale(AnalysisParams& params, int currentScale);
// A frequency field of the record in Hz (a negative field stays negative).
std::int64_t FrequencyHz(const AnalysisParams& params, std::int16_t field);

// FFT bins of the high-pass edge, notch start, notch end and low-pass edge,
// each scaled to Hz by the record's FrequencyScale.
int ScaledField0(const AnalysisParams& params, int fftLength);
int ScaledField1(const AnalysisParams& params, int fftLength);
int ScaledField2(const AnalysisParams& params, int fftLength);
int ScaledField3(const AnalysisParams& params, int fftLength);

// True when b exists and agrees with a in filter edges (in Hz), FFT length,
// window and rotate flag.
bool EqualFilterSettings(const AnalysisParams& a, const AnalysisParams* b);

// Whether an input device type reads a WAV file (played or read directly).
inline bool IsWavInput(std::uint32_t deviceType) { return deviceType == 2 || deviceType == 4; }

// The WAV start offset in samples at the current sample rate, rounded.
std::int64_t DurationToSamples(const InputDeviceParams& params);

// With more than two channels, checks that both hydrophones' file channels
// lie in 0..channels-1; with fix, a bad one becomes the hydrophone's own
// number and the check goes on.
bool CheckChannelSelection(InputDeviceParams& params, int channels, bool fix);

// Storage kind 2 is the database; kind 0 asks the block.
bool IsDatabaseStorage(const EventStorageParams& params, int kind);
bool StatusDbEnabled(const StatusDbParams& params);
const char* FilterTypeName(int type);
