// The cepstrum of a power spectrum: the magnitudes of the real transform
// of its natural logarithm (bins of 0 or less count as 0). Index k is the
// quefrency 2k / fs seconds.
// Any thread.
#pragma once
#include <optional>
#include <span>
#include <vector>

// n values of which the first n / 2 are meaningful; nothing when n is not a
// power of two of at least 2.
std::optional<std::vector<float>> CepstrumOf(std::span<const float> spectrum);
