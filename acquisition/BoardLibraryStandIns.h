// The data-acquisition board libraries as the rest of the program asks
// them, while this build has neither the ComputerBoards library nor the
// National Instruments ones: every call answers as "library absent", so no
// board is ever listed or named.
//
// Threads: GUI thread (names, the gain dialogs); the resolution queries
// from any thread.
#pragma once
#include "platform/core/Message.h"

#include <cstdint>
#include <optional>
#include <string>

// ComputerBoards. cbGetBoardName: 0 with the board's name, else an error
// code and the name untouched (always so without the library).
int cbGetBoardName(int board, std::string& name);
// The boards' A/D resolution: always 12.
int CbBoardResolution(int board);
// The "ComputerBoards" sheet with the "Input Range" page; nothing without the library.
void CbGainDialog(plat::WindowHandle parent);

// National Instruments.
bool NiDaqAvailable();
bool NiDaqmxAvailable();
// The board's device type code (Get_DAQ_Device_Info, 15300); nothing when it does not answer.
std::optional<int> NiDeviceCode(int board);
std::string NiBoardTypeName(int code);
std::string NiBoardName(int board);
// False (with the reason as the name) when the device cannot be named.
bool NiMxDeviceName(int device, std::string& name, std::size_t size);
int NiBoardResolution(int board);
int NiMxResolution(int device);
// The "National Instruments Gain" dialog on the caller's gain code and
// input type; IDOK when chosen. Without a library it is not shown: IDCANCEL.
int NiGain(plat::WindowHandle parent, std::int16_t& gainCode, std::int16_t& inputType, int board, bool mx);
