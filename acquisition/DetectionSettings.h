// The settings blocks a detection run works with, copied under the settings
// lock: all of them when the run starts, and the ones the GUI may change
// during a run (TriggerParams, ThresholdParams) again at every block
// boundary, so that no frame reads a block while the GUI thread writes it.
// The detection thread only reads the blocks: what the trigger works out
// for itself goes to the GUI with its reports.
//
// Threads: the detection thread.
#pragma once
#include "model/SettingsBlocks.h"

#include <cstdint>

struct DetectionSettings {
    InputWaveFormat format;
    InputDeviceParams device;
    ClickFileHeader fileHeader;
    AnalysisParams hydrophones;     // block 0x4: the largest inter-channel delay (+8)
    DigitalFilterParams triggerFilter;
    DigitalFilterParams preFilter;
    TriggerParams trigger;
    ThresholdParams threshold;
    // The user's threshold changes (ThresholdEdits()) the blocks hold.
    std::uint32_t thresholdEdits = 0;
};

// Every block of the run, in one hold of the lock.
DetectionSettings TakeDetectionSettings();
// The blocks the GUI may change during a run.
void RefreshDetectionSettings(DetectionSettings& settings);
