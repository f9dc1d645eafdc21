// The switches of the "Noise reduction" dialog: one Off/On pair of radio
// buttons per operation, each storing 1 (plain method) or 2 (noise
// reducing) in InputDeviceParams.
//
// Threads: pure functions, any thread.
#pragma once
#include "model/PageValidation.h"
#include "model/SettingsBlocks.h"
#include "resources/NoiseReductionControls.h"

struct NoiseReductionRow {
    int offId;
    int onId;
    std::uint32_t (*get)(const InputDeviceParams&);
    void (*set)(InputDeviceParams&, std::uint32_t);
};

inline constexpr NoiseReductionRow kNoiseReductionRows[] = {
    {IdcTriggeringOff, IdcTriggeringOn, [](const InputDeviceParams& d) { return std::uint32_t(d.triggerMethod); },
     [](InputDeviceParams& d, std::uint32_t v) { d.triggerMethod = v; }}, // "Triggering"
    {IdcIdentificationOff, IdcIdentificationOn, [](const InputDeviceParams& d) { return std::uint32_t(d.idNoiseReduction); },
     [](InputDeviceParams& d, std::uint32_t v) { d.idNoiseReduction = v; }}, // "Whale Identification"
    {IdcBearingsOff, IdcBearingsOn, [](const InputDeviceParams& d) { return std::uint32_t(d.bearingNoiseReduction); },
     [](InputDeviceParams& d, std::uint32_t v) { d.bearingNoiseReduction = v; }}, // "Bearing calculations"
    {IdcPlaybackOff, IdcPlaybackOn, [](const InputDeviceParams& d) { return std::uint32_t(d.playbackNoiseReduction); },
     [](InputDeviceParams& d, std::uint32_t v) { d.playbackNoiseReduction = v; }}, // "Click playback"
};
inline constexpr int kNoiseReductionHelpContext = 2014;

// "Off" is checked for a stored 1, "On" for anything else.
PageInput ShowNoiseReduction(const InputDeviceParams& device);
// Each field becomes 1 when its "Off" button is checked, else 2.
void ReadNoiseReduction(const PageInput& input, InputDeviceParams& device);
