// The sounds on each hydrophone's own channel in a stretch of frames, and
// how the sounds of the two channels pair up into clicks. A channel's
// envelope joins the largest samples of its half cycles, so it follows a
// sound of any pitch without rippling. A sound is a run of frames
// whose envelope stands above the channel's noise, holding at least one
// frame that stands out clearly (so that noise alone hardly ever makes
// one); a run whose envelope dips deep between two peaks holds two
// sounds, split at the dip. Two sounds, one on each channel, are one
// click's when their onsets lie no further apart than the hydrophones'
// separation allows; the pairing keeps the sounds' order on both channels,
// pairs as many as it can, and of those pairings takes the one that pairs
// the earliest sounds.
//
// Threads: any (pure functions of what they are given).
#pragma once
#include <cstdint>
#include <vector>

struct Sound {
    std::int64_t onset = 0;   // first frame above the noise
    std::int64_t end = 0;     // the frame after the last
    std::int64_t peakFrame = 0;
    double peak = 0.0;        // the largest envelope, in squared sample units
    // Its core: from the first to the frame after the last frame within
    // 10 dB of its peak, whatever its loudness.
    std::int64_t coreFrom = 0, coreTo = 0;
};

// The mean noise power a sample of channel `channel` of `count` frames (two
// samples a frame), from their quietest stretches; and whether the frames
// are mostly noise (else sounds fill them, and the noise is less sure).
struct ChannelNoise {
    double power = 0.0;
    bool mostlyNoise = false;
};
ChannelNoise NoiseOf(const std::int16_t* frames, std::int64_t count, int channel);

// The sounds of channel `channel` of `count` frames whose first is frame
// `first`, over noise of mean power `noise` a sample.
std::vector<Sound> FindSounds(const std::int16_t* frames, std::int64_t count, std::int64_t first, int channel,
                              double noise);

// A click: the index of its sound on each channel, -1 where that channel
// has none.
struct SoundPair {
    int sound[2] = {-1, -1};
    // The sounds could as well pair with the neighbouring pair's.
    bool doubtful = false;
};

// The clicks of the two channels' sounds (each in time order), in time
// order: sounds whose onsets lie at most `reach` frames apart may be one
// click's.
std::vector<SoundPair> PairSounds(const std::vector<Sound>& channel0, const std::vector<Sound>& channel1,
                                  std::int64_t reach);
