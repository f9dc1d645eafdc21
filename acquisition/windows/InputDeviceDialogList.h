// The device list of the input device dialog: what the computer offers
// (sound cards, wave output, boards), the list built from it in its fixed
// order, and the way between list positions and (device type, number).
//
// Threads: GUI thread (plain values).
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct InputDeviceInventory {
    std::vector<std::string> soundCards;          // wave input devices 0..n-1
    bool hasWaveOutput = false;
    std::vector<std::optional<std::string>> cbBoards;   // boards 0..9: the name, or nothing
    std::vector<std::optional<std::string>> niBoards;   // devices 0..9
    std::vector<std::optional<std::string>> mxDevices;  // devices 0..9 (0 is never listed)

    // What this computer offers now.
    static InputDeviceInventory Scan();
};

struct InputDeviceEntry {
    std::string text;
    std::uint32_t type = 0;
    std::uint32_t number = 0;
    bool present = true;   // false: configured, but not offered by this computer now
};

// The list in its order: sound cards, "WAV File playback" (with a wave
// output), "WAV File, no playback", the ComputerBoards boards, the NI-DAQ
// devices, the NI-DAQmx devices (" (mx)"), "External Piped Data", "Tape
// Deck Piped Data".
std::vector<InputDeviceEntry> BuildInputDeviceList(const InputDeviceInventory& inventory);

// The position that shows the configured device: the sound card of that
// number, the WAV or piped entry of that type, the board of that number
// (the first entry when it is not listed); any other type the first entry.
int InputDevicePosition(const std::vector<InputDeviceEntry>& list, std::uint32_t type, std::uint32_t number);

// The configured device added at the end of the list, marked as not present,
// when the list does not hold it, so that the dialog shows the device in use.
void AddConfiguredDevice(std::vector<InputDeviceEntry>& list, std::uint32_t type, std::uint32_t number);
