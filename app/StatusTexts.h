// The small texts of the tool bar and the status bar: section counter, input
// device with its sample rate, GPS position, heading and speed.
//
// Threads: pure functions, any thread.
#pragma once
#include "model/GpsThing.h"

#include <cstdint>
#include <string>
#include <utility>

// "%d/%d": 1-based position of the current section (0 when none) and the
// number of sections.
std::string SectionCountText(int position, int count);

// The device name, " -  %4.1f kHz" with the sample rate in kHz and, for
// piped input, "  (External)"; at most 127 characters.
std::string InputDeviceText(const std::string& deviceName, std::uint32_t sampleRate, bool external);

// Status gadgets 1 and 3: "No GPS Data" twice without a fix, else the
// position and "Heading %3.3d  Speed %3.1f".
std::pair<std::string, std::string> GpsGadgetTexts(const GPSINFO* fix);
