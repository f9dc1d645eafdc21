// The one small lock over the settings blocks that the detection thread
// reads during a run (TriggerParams, ThresholdParams, InputDeviceParams,
// InputWaveFormat, the filter blocks, the detection AnalysisParams). The
// detection thread copies them under it; the GUI thread changes them under
// it while detection runs. Hold it only for a copy: never while showing a
// box, waiting for a thread or doing file I/O.
#pragma once
#include <mutex>

std::mutex& SettingsLock();

// A copy of a block taken under the settings lock.
template <class Block>
Block LockedCopy(const Block& block)
{
    std::lock_guard<std::mutex> guard(SettingsLock());
    return block;
}

// Stores a block under the settings lock.
template <class Block>
void LockedStore(Block& target, const Block& value)
{
    std::lock_guard<std::mutex> guard(SettingsLock());
    target = value;
}
