/*
 * Turns a mode value into its status-bar text by searching a fixed table, with the playback rate
 * appended where the entry asks for it.
 */
#include "model/ApplicationMode.h"

#include "model/NumberText.h"

#include <array>

namespace {

struct ModeEntry {
    std::int32_t mode;
    const char* text;       // before the rate for the playback modes
    bool showsRate;
};

// The size is written out, so a new entry needs the count raised as well. ModeShutDown has no
// entry and therefore gives "Unknown mode".
constexpr std::array<ModeEntry, 13> ModeTexts{{
    {ModeNoFile, "No File", false},
    {ModeIdle, "Idle", false},
    {ModeAnalysingRawData, "Analysing raw data", false},
    {ModePreparing, "Preparing to collect data", false},
    {ModeReadingClickData, "Reading click data from file", false},
    {ModeStartingAnalysis, "Starting Analysis", false},
    {ModeStoppingAnalysis, "Stopping Analysis", false},
    {ModePlayingClicks, "Playing back clicks at ", true},
    {ModeIdentifyingClicks, "Identifying clicks", false},
    {ModeOutputtingData, "Outputting data to file", false},
    {ModeMakingMap, "Makeing map of click data file", false},
    {ModeConvertingFile, "Converting old click file to current format", false},
    {ModePlayingWav, "Playing back orginal WAV file at ", true},
}};

} // namespace

std::string ModeText(std::int32_t mode, double playbackSampleRate)
{
    for (const ModeEntry& entry : ModeTexts) {
        // Modes are compared as whole values, not tested as bits, so a sum of two modes matches
        // neither.
        if (entry.mode != mode)
            continue;
        if (!entry.showsRate)
            return entry.text;
        // Converts Hz to kHz: 48000 becomes 48 before it is formatted.
        return entry.text + FixedText(playbackSampleRate * 0.001, 5, 1) + " kHz";
    }
    return "Unknown mode";
}
