// Which WAV files the WAV inputs can take: 16-bit integer PCM only, plain or
// as WAVE_FORMAT_EXTENSIBLE with the PCM sub-format. Other sample formats
// (8 or 24 bits, floating point, compressed) are refused rather than read as
// 16-bit samples, with the reason, and so is a sample rate the program does
// not analyse.
//
// Threads: plain functions; any thread.
#pragma once
#include "model/WavHeader.h"

#include <cstdint>
#include <string>

inline constexpr std::uint16_t WaveFormatPcm = 1;
inline constexpr std::uint16_t WaveFormatFloat = 3;
inline constexpr std::uint16_t WaveFormatExtensible = 0xFFFE;

// The sample rates the program analyses, from any input.
inline constexpr std::uint32_t LowestSampleRate = 500;
inline constexpr std::uint32_t HighestSampleRate = 1000000;

// The header's own fields say 16-bit PCM (for an extensible file, see
// WavFormatRefusal for its sub-format) with one frame = channels x 2 bytes.
bool IsPcm16Header(const WavHeader& header);
// Why the WAV inputs cannot take the file whose valid header this is (an
// extensible file's sub-format is read from the source), e.g. "24-bit
// samples: the program reads 16-bit PCM" or "a sample rate of 1 Hz: the
// program analyses 500 Hz to 1000 kHz"; "" when they can.
std::string WavFormatRefusal(const WavHeader& header, const WavByteSource& source);
