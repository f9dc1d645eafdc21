// The texts of the click waveform window: the header rows above and below
// the plot and the traces written to a text file. Plain functions of the
// shown header and copies; the settings they name are read where said.
//
// Threads: GUI thread (the settings blocks).
#pragma once
#include "display/ClickWaveScale.h"
#include "model/ClickHeader.h"
#include "platform/core/Clock.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>

// The click's start time: with time format 1 the section time "%2.2d:%06.3f s"
// (minutes and seconds, "00:06.537 s"), otherwise "UTC: " and the section start plus the
// same seconds to the millisecond ("No time" for a start without a month).
std::string WaveTimeText(std::uint32_t startSample, double sampleRate, int timeFormat,
                         const plat::SystemTime& sectionStart);

// The header's bearing in degrees, when it has one: not with the stored
// 999, not when it is no number, not without a largest delay (the offline
// analysis settings) or a sample rate to measure it against.
std::optional<double> WaveBearing(const ClickHeader& header);
// "Bearing: %5.1f" with ",   ipi: %4.2f ms" when the IPI is above 0; empty
// without a bearing.
std::string WaveBearingText(const ClickHeader& header);
// "Event %d Echo" or "Event %d Click" for a click with an event colour, else empty.
std::string WaveEventTitle(const ClickHeader& header);
// " X 2^%d".
std::string WaveScaleText(int exponent);

// What "Write to File" writes for a view: "%5d  %5d" per frame in the normal
// and both views, with "  %5d" and the difference while it lasts in the both
// view; "  %5d" per difference value alone in the phase-delayed view.
std::string WaveTextLines(std::span<const std::int16_t> frames, std::span<const std::int32_t> difference,
                          WaveView view);
