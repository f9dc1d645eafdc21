// The display name of an input device of any type, for the main window's
// input-device read-out: the sound cards' names, the boards' names from
// their libraries, and the ASIO drivers' names; the fixed answers for
// devices that are absent.
//
// Threads: GUI thread.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

// True when the name is shorter than size and was copied into out; false
// (out untouched) otherwise. Type 6 (piped input) is named as the pipe
// program's own input device.
bool GetInputDeviceName(int deviceType, int deviceNumber, std::string& out, std::size_t size);

// The name of a device type that is one entry whatever its number, as the
// input device dialog lists it ("WAV File, no playback"); null for the
// types whose devices are numbered.
const char* FixedInputDeviceName(std::uint32_t deviceType);
