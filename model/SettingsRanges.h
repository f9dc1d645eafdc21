// The ranges the settings pages and dialogs accept for the values they
// edit, in one table: the pages refuse a typed value outside its range
// (with their own messages), and the reader of settings records (the
// defaults file, a local defaults file, a section start) does not use a
// stored value outside it: the block's built-in value stands in, and the
// value refused is handed back so that the user can be told.
//
// Ranges that depend on the sample rate (filter edges below half the rate,
// a filter's stability) are the pages' own; a stored value is not checked
// against them, as the rate it was meant for may not be the one in force.
// Nor is a value that another of the program's editors may store outside
// the page's range (the thresholds dropped on the second-level trigger
// window's graph).
//
// Threads: pure functions over the caller's blocks, any thread.
#pragma once
#include "platform/core/BoxMessage.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The values with a range, by the page field that edits them.
enum class SettingField : std::uint8_t {
    // Click length page
    Presample, Postsample, MaxClickLength,
    // First-level page
    ShortFilter, LongFilter, LongFilter2, OnThreshold, OffThreshold, ClickSeparation, AutoOnSigmas, OnOffRatio,
    // Noise page, forward veto, overload veto, second level
    NoiseInterval, VetoAngle, SeismicVetoLevel, SeismicVetoTime, SeismicVetoSigmas, NarrowStart, NarrowEnd, NarrowThreshold,
    MinClickEnergy,
    // FFT and hydrophone pages (either analysis block)
    FftLength, Separation,
    // Display options and map options
    DisplayStart, WindowLength, TimeTicks, MaxIci, MinAmplitude, GridLines,
    ZoomStep,
    // Offline identification page
    SpectrumUpdate, AmplitudeDifference, BearingDifference, Weighting, Acceptance, EchoWindow, EchoCorrelation,
    // Online identification pages
    MinTimeLog, MinTimeLinear, MaxTime, BinsPerOctave, LinearTimeBin, BearingBinWidth, HalfLife, MaxEntriesPerClick,
    PeakTimeBins, PeakBearingBins, BackgroundTimeBins, BackgroundBearingBins, OverTime, OverBearing, SpermMinIci,
    SpermMaxIci, SpermMinClicks, OtherMinIci, OtherMaxIci, OtherMinClicks,
    // Digital filter dialogs (trigger filter or pre-filter) and their plots
    FilterOrder, FilterRipple, FilterGainRange, FilterLogStart,
};

// Whether a page accepts value for the field; other is the value of the
// field the range is bounded by (the ON threshold for the OFF threshold,
// the minimum for a maximum), where it has one.
bool SettingAccepts(SettingField field, double value, double other = 0.0);

// A stored value that was not used.
struct RefusedSetting {
    std::string name;    // as the page names the field
    std::string value;   // as stored
    bool operator==(const RefusedSetting&) const = default;
};
using RefusedSettings = std::vector<RefusedSetting>;

// Over a block just read (bytes in memory layout) for one mask bit, after
// its fix-ups: every value outside its range gets the block's built-in
// value (both values of a pair that stays out of order). The values
// refused are added to *refused, as raw held them (the block as stored,
// before its fix-ups; a value a fix-up mended is told too).
void KeepSettingsInRange(std::uint32_t bit, unsigned char* block, const unsigned char* raw, RefusedSettings* refused);

// The message that tells the user, once, which values of a file were not used.
plat::BoxMessage RefusedSettingsMessage(const std::string& file, const RefusedSettings& refused);
