// What the program asks of the National Instruments boards beyond starting
// them: the NI-DAQ boards' names, gains and resolutions by their device type
// code, and which NI-DAQmx devices "Dev0" to "Dev9" exist, their names and
// the gains they take. Without a library every question is answered
// permissively (any gain, 16 bits) or with a text that says so, so the
// dialogs still work.
//
// Threads: the GUI thread (dialogs) and the acquisition thread (the drivers'
// resolutions and gain checks).
#pragma once
#include "acquisition/NiLibrary.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>

// Device numbers probed: 0..9.
inline constexpr int NiDeviceNumbers = 10;
// The gain codes of the gain dialog's buttons, in order; -1 stands for 0.5.
inline constexpr std::array<std::int16_t, 8> NiGainCodes = {-1, 1, 2, 5, 10, 20, 50, 100};

// The gain a code stands for: 0.5 for -1, else the code.
double NiGainValue(std::int16_t code);

// NI-DAQ. The board's device type code; nothing without the library or
// when the board does not answer.
std::optional<int> NiDeviceCode(int board);
// The table's name of a code; "NIDaq not installed" without the library;
// "NatInst _ <code>" for a code not in the table, the first time in a run
// also in a box "Unknown NI board".
std::string NiBoardTypeName(int code);
// "No NIDaq DLL" without the library, "No Installed NI Board" when the
// board does not answer, else the name of its code.
std::string NiBoardName(int board);
// The gain class of a code (0 for codes the table does not class); 1
// without the library.
int NiGainClass(int code);
// Whether the board accepts the gain code; always without the library.
bool NiGainAllowed(int board, std::int16_t gainCode);
// Bits of the board's A/D converter: 16 without the library, 0 when the
// board does not answer, else the table's (16 for codes it does not know).
int NiBoardResolution(int board);

// NI-DAQmx. The resolutions of devices 0..9: 16 for each device that
// answers the product-type query, else 0.
std::array<std::uint32_t, NiDeviceNumbers> ListNiMxDevices(const NiDaqmxFunctions& mx);
// 16 without the library; the probed resolution of devices 0..9; 0 for others.
int NiMxResolution(int device);
// The device's product type followed by " (mx)" (the product type at most
// size - 1 characters) and true; false with "No NI mx DLL" without the
// library, "Unknown NI mx Board" when the device does not answer.
bool NiMxDeviceName(int device, std::string& name, std::size_t size);
// Whether the device takes the gain, tried on a task of its own that reads
// one value of "Dev<n>/ai0" at that range; always without the library.
bool NiMxGainAllowed(int device, std::int16_t gainCode);
