// The application mode: one value at a time, shown as a text in the status
// bar; a mode of 2 or more means an operation runs and the file, section and
// settings commands are refused.
//
// Threads: pure functions, any thread (the mode itself lives in TSonadexApp on
// the GUI thread).
#pragma once
#include "platform/core/Seams.h"

#include <cstdint>
#include <string>

enum ApplicationMode : std::int32_t {
    ModeNoFile = 0,
    ModeIdle = 1,
    ModeAnalysingRawData = 2,
    ModePreparing = 8,
    ModeReadingClickData = 16,
    ModeStartingAnalysis = 64,
    ModeStoppingAnalysis = 128,
    ModePlayingClicks = 256,
    ModeIdentifyingClicks = 1024,
    ModeOutputtingData = 2048,
    ModeMakingMap = 4096,
    ModeConvertingFile = 8192,
    ModeShutDown = 16384,
    ModePlayingWav = 65536,
};

// The status-bar text of a mode; the playback modes show the playback sample
// rate (Hz) in kHz.
std::string ModeText(std::int32_t mode, double playbackSampleRate);

// True from mode 2 on (signed compare: a negative mode is not busy).
constexpr bool IsBusyMode(std::int32_t mode) { return mode >= 2; }

// The program's mode now is a busy one.
inline bool IsAppBusy() { return IsBusyMode(plat::applicationMode()); }
