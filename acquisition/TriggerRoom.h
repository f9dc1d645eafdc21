// Whether the trigger leaves room for a click in the maximum click length.
// A click heard by one hydrophone waits for the other's sound: up to the
// separation in frames when the channels trigger separately (mode 1), and
// up to twice that on the channel difference (mode 2), which sees channel
// 1's sound the separation early. A click whose sounds lie that far apart
// needs the pre-trigger frames, the wait and a sound of the end count's
// frames; when that is more than the maximum length the click cannot be
// stored whole, and such settings are refused at Start. After a run, the
// user is told how many clicks came closer to the next than the difference
// trigger can tell apart.
//
// Threads: any (pure functions of the settings given).
#pragma once
#include "acquisition/DetectionSettings.h"

#include <cstdint>
#include <string>

// Empty when the run's trigger leaves room for a click; otherwise the
// message that refuses the start, naming the values to change.
std::string TriggerRoomRefusal(const DetectionSettings& settings);

// The message after a run in which `count` clicks came closer to the next
// than the difference trigger can tell apart.
std::string CrowdedClicksNotice(std::uint32_t count, const DetectionSettings& settings);
