// The display name of an input device of any type, for the main window's
// input-device read-out. This build names no device: every type reads
// "Unknown Device" until the device drivers are present.
//
// Threads: GUI thread.
#pragma once
#include <cstddef>
#include <string>

// True when the name is shorter than size and was copied into out; false
// (out untouched) otherwise.
bool GetInputDeviceName(int deviceType, int deviceNumber, std::string& out, std::size_t size);
