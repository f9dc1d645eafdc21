// The state of one detection run that the block loop and the first-level
// trigger share: where the run stands in the stream, the section, the
// buffer and its filters, the settings and the main window it posts to.
// Counts of frames are 64-bit within the run; what goes out in messages and
// records is their low 32 bits.
//
// Threads: the detection thread (one run at a time).
#pragma once
#include "acquisition/DetectionFilters.h"
#include "acquisition/DetectionMessages.h"
#include "acquisition/DetectionRing.h"
#include "acquisition/DetectionSettings.h"
#include "platform/core/Message.h"

#include <cstdint>

struct DetectionContext {
    plat::WindowHandle mainWindow = 0;
    DetectionRing ring;
    DetectionFilters filters;
    DetectionSettings settings;
    std::uint32_t sampleRate = 0;
    std::uint32_t analysisState = AnalysisIdle;
    std::uint64_t processed = 0;     // the current frame: frames processed since the run started
    std::uint32_t readIndex = 0;     // ring index of the current frame
    std::uint64_t available = 0;     // the acquisition's frame count as of the latest query
    bool sectionOpen = false;
    std::uint64_t sectionStart = 0;
    std::uint32_t clickNumber = 0;   // clicks ended since the section started
    DetectorStatusRecord status;

    std::uint32_t SinceSectionStart() const { return static_cast<std::uint32_t>(processed - sectionStart); }};
