// A generated recording for the tests that run the program from a WAV
// file to a click file: two channels of noise with clicks of known onset
// and inter-channel delay, the detection settings that find each of them
// once, and a reader that walks a click file record by record.
#pragma once
#include "model/ClickHeader.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace e2e {

struct PlannedClick {
    std::uint32_t frame;   // onset on channel 0
    std::int32_t delay;    // channel 1 onset = frame + delay
    // The start sample the detector gives the click.
    std::uint32_t ExpectedStart() const { return frame + static_cast<std::uint32_t>(delay < 0 ? delay : 0); }
};

struct Recording {
    std::uint32_t rate = 44100;
    std::uint32_t frames = 0;
    std::vector<PlannedClick> clicks;
};

// count clicks spread from the first second on, one every `spacing` frames.
Recording PlanRecording(std::uint32_t rate, std::uint32_t frames, std::uint32_t count, std::uint32_t spacing);
// Writes the recording as a 16-bit stereo WAV file.
void WriteWav(const std::filesystem::path& path, const Recording& recording);
// Every settings block to its defaults, then direct WAV input (device 4)
// with a trigger that finds each planned click once, click files in folder.
void UseDirectWavInput(const std::filesystem::path& wav, const std::string& folder);

struct StoredRecord {
    std::uint64_t offset = 0;
    ClickHeader header;
    std::vector<unsigned char> payload;   // settings blocks, samples or the GPS fix
};
// The records of a click file after its 18-byte header; a record cut short
// at the end is left out.
std::vector<StoredRecord> ReadRecords(const std::filesystem::path& clickFile);

} // namespace e2e
