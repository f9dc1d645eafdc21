// Filtering of a whole two-channel click in the frequency domain with the
// band stops of an AnalysisParams record, and the removal of the straight
// line through each channel's end samples. Clicks are interleaved pairs of
// signed 16-bit samples (channel 0, channel 1). GUI thread (reads the
// current settings).
#pragma once

#include <cstdint>

struct AnalysisParams;

// Subtracts from each channel the straight line through its first and last
// sample (both become 0); results truncated toward zero and saturated at the
// 16-bit limits. Clicks of fewer than 2 pairs are left alone.
void RotateClickEnds(std::int16_t* click, int n);

// Which record FilterClickFft uses.
inline constexpr int kFilterDetectionSettings = 1;  // the detection copy (block 0x8)
inline constexpr int kFilterDisplaySettings = 2;    // the display copy (block 0x4); any value but 1

// Filters n pairs in place with the band stops (and window, and optional end
// rotation) of the selected record. Only the half spectrum is transformed
// back, so the real part is half the signal: each result t is doubled when
// stored (saturated at the 16-bit limits). Returns the largest |t|, half the
// peak of the stored samples.
int FilterClickFft(std::int16_t* click, int n, int settings);

// The same with a record given directly (for example a click type's own
// filter settings).
int FilterClickFft(std::int16_t* click, int n, const AnalysisParams& params);
