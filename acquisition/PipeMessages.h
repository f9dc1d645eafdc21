// The twelve registered messages of the pipe protocol, shared with the pipe
// program, and the pipe the frames come through.
//
// Threads: RegisterPipeMessages runs on the GUI thread at start, before the
// acquisition thread exists; any thread may read the numbers.
#pragma once
#include <atomic>
#include <cstdint>

// The pipe the pipe program serves: interleaved signed 16-bit stereo frames,
// little-endian.
inline constexpr const char* PipeName = "\\\\.\\pipe\\VelmoraPipe";
// Title of the pipe program's main window.
inline constexpr const char* AdcPipeWindowTitle = "ADC Pipe";

// The numbers, 0 until RegisterPipeMessages has run.
extern std::atomic<std::uint32_t> PipeMsgPipeCommand, PipeMsgNewSettings, PipeMsgIconNotification,
    PipeMsgPoroiseStatus, PipeMsgLastFillTime, PipeMsgGetIpDevice, PipeMsgStartSection, PipeMsgStopSection,
    PipeMsgAvailBytes, PipeMsgStartRun, PipeMsgGetADCStatus, PipeMsgSampleSettings;

// Registers the twelve names in their order; other processes may post and
// send them to this one.
void RegisterPipeMessages();

// PipeMsgPipeCommand's wParam (lParam is always 4).
enum : std::uint32_t { PipeCommandStart = 3, PipeCommandStop = 4, PipeCommandParam = 4 };
