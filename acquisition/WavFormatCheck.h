// Which WAV files the WAV inputs can take: 16-bit integer PCM only, plain or
// as WAVE_FORMAT_EXTENSIBLE with the PCM sub-format. Other sample formats
// (8 or 24 bits, floating point, compressed) are refused rather than read as
// 16-bit samples.
//
// Threads: plain functions; any thread.
#pragma once
#include "model/WavHeader.h"

#include <cstdint>

inline constexpr std::uint16_t WaveFormatPcm = 1;
inline constexpr std::uint16_t WaveFormatExtensible = 0xFFFE;

// The header's own fields say 16-bit PCM (for an extensible file, see
// IsExtensiblePcm for its sub-format) with one frame = channels x 2 bytes.
bool IsPcm16Header(const WavHeader& header);
// For an extensible file: true when its format chunk names the PCM
// sub-format. Files of other format tags give true (nothing to check).
bool HasPcmSubFormat(const WavHeader& header, const WavByteSource& source);
