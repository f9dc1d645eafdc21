// Whether the trigger leaves room for a click in the maximum click length,
// and what the user is told after a run about clicks that could not be
// stored one to a record. A click heard by one hydrophone waits for the
// other's sound: up to the separation in frames when the channels trigger
// separately (mode 1), and up to twice that on the channel difference
// (mode 2), which sees channel 1's sound the separation early. One rule
// serves the trigger and Start: a click's length may grow to the Max
// Length less the Postsample (ClickRoom); a click whose sounds lie as far
// apart as the separation allows needs the pre-trigger frames, that wait
// and a sound of the end count's frames of it (ClickNeeds), and settings
// that leave less are refused at Start.
//
// Threads: any (pure functions of the settings given).
#pragma once
#include "acquisition/DetectionSettings.h"

#include <cstdint>
#include <string>

// The length a click may reach, before its post-trigger frames, when the
// trigger cuts it.
std::int32_t ClickRoom(const DetectionSettings& settings);

// The frames of that room a click needs whose sounds lie as far apart as
// the separation allows.
double ClickNeeds(const DetectionSettings& settings);

// Empty when the run's trigger leaves room for a click; otherwise the
// message that refuses the start, naming the values to change.
std::string TriggerRoomRefusal(const DetectionSettings& settings);

// The message after a run in which clicks were not stored one to a record:
// the lParam of status 19 (their count and why).
std::string CrowdedClicksNotice(std::int64_t param, const DetectionSettings& settings);
