// The fields of the "FFT" page: the FFT length, a power of two from 1 to
// 16384 held with its order, and the window function.
//
// Threads: pure functions, any thread.
#pragma once
#include "model/PageValidation.h"
#include "model/SettingsBlocks.h"
#include "resources/FftControls.h"

#include <utility>

inline constexpr std::pair<int, int> kFftLimits[] = {{IdcFftLength, 5}};

inline constexpr const char* kFftLengthRefusal = "Invalid FFT length - it must be a power of 2";

// The order k of a length 2^k, k = 0..14; nothing for any other length.
std::optional<int> FftOrderOf(long long length);

PageInput ShowFft(const AnalysisParams& analysis);
PageResult ReadFft(const PageInput& input, AnalysisParams& analysis);
