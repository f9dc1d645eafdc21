// The settings blocks a detection run works with, copied under the settings
// lock: all of them when the run starts, and the ones the GUI may change
// during a run (TriggerParams, ThresholdParams) again at every block
// boundary, so that no frame reads a block while the GUI thread writes it.
//
// Threads: the detection thread.
#pragma once
#include "model/SettingsBlocks.h"

struct DetectionSettings {
    InputWaveFormat format;
    InputDeviceParams device;
    ClickFileHeader fileHeader;
    AnalysisParams hydrophones;     // block 0x4: the largest inter-channel delay (+8)
    DigitalFilterParams triggerFilter;
    DigitalFilterParams preFilter;
    TriggerParams trigger;
    ThresholdParams threshold;
};

// Every block of the run, in one hold of the lock.
DetectionSettings TakeDetectionSettings();
// The blocks the GUI may change during a run. When `vetoLevel` is given
// (the trigger sets the veto level itself), it is first written into the
// global TriggerParams +55, in the same hold of the lock.
void RefreshDetectionSettings(DetectionSettings& settings, const std::uint16_t* vetoLevel);
