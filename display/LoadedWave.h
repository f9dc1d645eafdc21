// A click's waveform for as long as a reader needs it (playback, a text
// output, the waveform window): loaded from the click file when not in
// memory, and let go again afterwards unless it was in memory before (a
// click not yet written has no other copy).
//
// Threads: GUI thread only.
#pragma once
#include "model/OldClick.h"

#include <cstdint>

class LoadedWave {
public:
    explicit LoadedWave(OldClick& click) : click_(click), hadWave_(click.HasWave()), wave_(click.GetWave()) {}
    ~LoadedWave()
    {
        if (!hadWave_)
            click_.FreeWave();
    }
    LoadedWave(const LoadedWave&) = delete;
    LoadedWave& operator=(const LoadedWave&) = delete;
    // n frames of two samples; null when the click has no waveform.
    const std::int16_t* get() const { return wave_; }

private:
    OldClick& click_;
    bool hadWave_;
    const std::int16_t* wave_;
};
