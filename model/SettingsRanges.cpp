/*
 * Checks numbers against one table of ranges, both for a single typed value and for a whole
 * settings block read as raw bytes. A row of kRanges says where a field lies in its block, how it
 * is stored, its two limits and when it applies. SettingAccepts looks a row up by field and tests
 * the value it is given. KeepSettingsInRange walks the rows of one block, reads the values through
 * LoadValue, replaces those that fail with built-in bytes and lists the refused ones.
 * RefusedSettingsMessage then turns that list into a warning box. Nothing here takes a lock, so
 * the caller must own the block during the call.
 */
#include "model/SettingsRanges.h"

#include "model/PageValidation.h"
#include "model/SettingsBlocks.h"
#include "platform/core/Seams.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstring>

namespace {

// Tells LoadValue how to read the bytes and SizeOf how many to replace. Signedness matters: the
// bytes FF FF are -1 as I16, which AtLeast(0) refuses, but 65535 as U16.
enum class Stored : std::uint8_t { U8, I16, U16, I32, U32, F32 };

// One end of a range: none, a number, or the value of the range's other
// field; inclusive or not.
struct Limit {
    // None is the zero kind and the default, so a Limit made with empty braces is an open end.
    enum Kind : std::uint8_t { None, Number, Other } kind = None;
    // Read only for Number; with Other the edge is taken from the block or from the caller.
    double value = 0.0;
    bool inclusive = true;
};
// An open end: Within accepts any value on that side, even a NaN, which is why Accepts tests for
// NaN itself.
constexpr Limit None() { return {}; }
constexpr Limit AtLeast(double v) { return {Limit::Number, v, true}; }
// Exclusive, so on a whole-number field Above(1) makes 2 the smallest accepted value.
constexpr Limit Above(double v) { return {Limit::Number, v, false}; }
constexpr Limit AtMost(double v) { return {Limit::Number, v, true}; }
// The edge is the bounding field's value at the time of the check, so a row using this must also
// set Range::other if blocks are checked by it.
constexpr Limit OtherInclusive() { return {Limit::Other, 0.0, true}; }
constexpr Limit OtherExclusive() { return {Limit::Other, 0.0, false}; }

// The range holds only while a flag of the same block is set (or clear),
// as the page checks the field only then.
struct Condition {
    // While false, Applies returns true without reading the block, and the other three members
    // mean nothing.
    bool any = false;
    // Offset of the single byte that is read as the flag.
    std::uint16_t offset = 0;
    std::uint8_t mask = 0;
    bool set = true;
};
constexpr Condition Always() { return {}; }
// A mask of 0xFF asks whether the whole byte is nonzero; 1 or 2 picks one bit of a flags byte.
// Passing set as false turns the test round, which lets two rows with different limits share one
// field, as MinTimeLog and MinTimeLinear do with minTime.
constexpr Condition When(std::uint16_t offset, std::uint8_t mask, bool set = true) { return {true, offset, mask, set}; }

struct Range {
    SettingField field;
    // Zero keeps the row out of KeepSettingsInRange altogether, while SettingAccepts can still
    // find it by its field.
    std::uint32_t blocks;   // the mask bits of the blocks that hold the field
    std::uint16_t offset;
    Stored type;
    // Copied into the refused list and so shown to the user.
    const char* name;
    Limit low, high;
    // Zero stands for no bounding field, so a field at the very start of a block cannot serve as
    // one. It is loaded with the row's own type.
    std::uint16_t other = 0;   // offset of the bounding field (same type)
    Condition when = Always();
    // The value and its order then form one four-byte unit, checked together by Holds and replaced
    // together.
    bool powerOfTwo = false;   // and its order is stored in the i16 after it
};

// Offsets are kept in 16 bits, so a block described here must stay under 64 KB.
#define AT(Block, member) static_cast<std::uint16_t>(offsetof(Block, member))

using F = SettingField;
// One row serves both blocks, as they share the same layout; the same holds for the two filter
// blocks below.
constexpr std::uint32_t kAnalysis = BitOfflineAnalysisParams | BitDetectionAnalysisParams;
constexpr std::uint32_t kFilters = BitTriggerFilterParams | BitPreFilterParams;

// In the order the pages check their fields.
const Range kRanges[] = {
    {F::Presample, BitTriggerParams, AT(TriggerParams, preSamples), Stored::I16, "Presample", AtLeast(0), AtMost(1024)},
    {F::Postsample, BitTriggerParams, AT(TriggerParams, postSamples), Stored::I16, "Postsample", AtLeast(0), AtMost(1024)},
    {F::MaxClickLength, BitTriggerParams, AT(TriggerParams, maxLength), Stored::I16, "Maximum Click Length", AtLeast(0), AtMost(16384)},
    {F::ShortFilter, BitTriggerParams, AT(TriggerParams, signalConstant), Stored::F32, "Short Filter", AtLeast(0), AtMost(1)},
    {F::LongFilter, BitTriggerParams, AT(TriggerParams, backgroundConstant), Stored::F32, "Long Filter", AtLeast(0), AtMost(1)},
    {F::LongFilter2, BitTriggerParams, AT(TriggerParams, backgroundConstant2), Stored::F32, "Long Filter #2", AtLeast(0), AtMost(1)},
    {F::OnThreshold, BitTriggerParams, AT(TriggerParams, onThreshold), Stored::I16, "On Threshold", AtLeast(0), AtMost(32767)},
    // The page keeps the OFF threshold at or below the ON threshold; the
    // porpoise settings store an ON threshold of 8 under the built-in OFF
    // threshold, so a stored pair is only held to the page's bounds.
    {F::OffThreshold, 0, AT(TriggerParams, offThreshold), Stored::I16, "Off Threshold", AtLeast(0), OtherInclusive(),
     AT(TriggerParams, onThreshold)},
    {F::OffThreshold, BitTriggerParams, AT(TriggerParams, offThreshold), Stored::I16, "Off Threshold", AtLeast(0), AtMost(32767)},
    {F::ClickSeparation, BitTriggerParams, AT(TriggerParams, endCount), Stored::I16, "Min click Separation", AtLeast(0), AtMost(9999)},
    {F::AutoOnSigmas, BitThresholdParams, AT(ThresholdParams, onSd), Stored::F32, "Automatic Threshold", AtLeast(1), None(), 0,
     When(AT(ThresholdParams, flags), 1)},
    {F::OnOffRatio, BitThresholdParams, AT(ThresholdParams, onOffRatio), Stored::F32, "Automatic Threshold ratio", AtLeast(1), None(), 0,
     When(AT(ThresholdParams, flags), 1)},
    {F::NoiseInterval, BitTriggerParams, AT(TriggerParams, noiseInterval), Stored::F32, "Noise measurement interval", Above(0), None(), 0,
     When(AT(TriggerParams, measureNoise), 0xFF)},
    // The second-level trigger window stores what is dropped on its graph:
    // angles up to 180, any energy or percentage. A stored value of those
    // is the user's own, and is not checked.
    {F::VetoAngle, 0, AT(TriggerParams, vetoAngle), Stored::I32, "Forward Veto angle", AtLeast(0), AtMost(179)},
    // The page checks the level only while it is not set automatically, a
    // switch of another block: a stored level is not checked either.
    {F::SeismicVetoLevel, 0, AT(TriggerParams, overloadVetoLevel), Stored::U16, "Seismic veto threshold", AtLeast(0), AtMost(32767)},
    {F::SeismicVetoTime, BitTriggerParams, AT(TriggerParams, overloadVetoTime), Stored::F32, "Seismic veto time", AtLeast(0), AtMost(60)},
    {F::SeismicVetoSigmas, BitThresholdParams, AT(ThresholdParams, vetoSd), Stored::F32, "Seismic veto Sigmas", AtLeast(1), None(), 0,
     When(AT(ThresholdParams, flags), 2)},
    {F::NarrowStart, BitSecondLevelParams, AT(SecondLevelParams, startFrequency), Stored::I32, "Narrow band Start Frequency", AtLeast(0),
     None(), 0, When(AT(SecondLevelParams, limitRange), 0xFF)},
    {F::NarrowEnd, BitSecondLevelParams, AT(SecondLevelParams, endFrequency), Stored::I32, "Narrow band End Frequency", OtherInclusive(),
     None(), AT(SecondLevelParams, startFrequency), When(AT(SecondLevelParams, limitRange), 0xFF)},
    {F::NarrowThreshold, 0, AT(SecondLevelParams, thresholdPercent), Stored::F32, "Narrow band Threshold (%)",
     AtLeast(0), AtMost(100), 0, When(AT(SecondLevelParams, active), 0xFF)},
    {F::MinClickEnergy, 0, AT(TriggerParams, minClickEnergy), Stored::F32, "Min T2 energy", AtLeast(0), AtMost(32000), 0,
     When(AT(TriggerParams, energyTestOn), 0xFF)},
    {F::FftLength, kAnalysis, AT(AnalysisParams, fftLength), Stored::I16, "FFT Length", AtLeast(1), AtMost(16384), 0, Always(), true},
    {F::Separation, kAnalysis, AT(AnalysisParams, maxDelayMs), Stored::F32, "Hydrophone Separation (ms)", Above(0), None()},
    {F::DisplayStart, BitDisplayParams, AT(DisplayParams, startTime), Stored::F32, "Start Time", AtLeast(0), None()},
    {F::WindowLength, BitDisplayParams, AT(DisplayParams, windowLength), Stored::I32, "Window Length", AtLeast(1), None()},
    {F::TimeTicks, BitDisplayParams, AT(DisplayParams, timeTicks), Stored::I16, "Time Ticks", AtLeast(0), None()},
    {F::MaxIci, BitDisplayParams, AT(DisplayParams, maxIci), Stored::F32, "Maximum ICI", Above(0), None()},
    {F::MinAmplitude, BitDisplayParams, AT(DisplayParams, minAmplitude), Stored::I16, "Amplitude Range Min", None(), OtherExclusive(),
     AT(DisplayParams, maxAmplitude)},
    // One edit shows the lines of the axis chosen; each axis keeps its own.
    {F::GridLines, BitDisplayParams, AT(DisplayParams, bearingLines), Stored::I16, "Horizontal grid lines", AtLeast(0), None()},
    {F::GridLines, BitDisplayParams, AT(DisplayParams, intervalLines), Stored::I16, "Horizontal grid lines", AtLeast(0), None()},
    {F::GridLines, BitDisplayParams, AT(DisplayParams, amplitudeLines), Stored::I16, "Horizontal grid lines", AtLeast(0), None()},
    {F::ZoomStep, BitTrackingParams, AT(TrackingParams, zoomStep), Stored::F32, "Zoom step size for plot window", Above(1), None()},
    {F::SpectrumUpdate, BitOfflineIdParams, AT(OfflineIdParams, spectrumUpdate), Stored::F32, "spectrum Update constant", AtLeast(0), AtMost(1)},
    {F::AmplitudeDifference, BitOfflineIdParams, AT(OfflineIdParams, amplitudeDifference), Stored::I16, "Max amplitude difference",
     AtLeast(0), AtMost(1000)},
    {F::BearingDifference, BitOfflineIdParams, AT(OfflineIdParams, bearingDifference), Stored::F32, "Bearing difference", AtLeast(0),
     AtMost(180)},
    {F::Weighting, BitOfflineIdParams, AT(OfflineIdParams, spectrumBearingWeight), Stored::F32, "Bearing / spectrum weighting",
     AtLeast(0), AtMost(1)},
    {F::Acceptance, BitOfflineIdParams, AT(OfflineIdParams, acceptanceThreshold), Stored::F32, "Acceptance threshold weighting",
     AtLeast(0), AtMost(1)},
    {F::EchoWindow, BitOfflineIdParams, AT(OfflineIdParams, echoTimeWindow), Stored::I16, "Echo time window", AtLeast(0), AtMost(99)},
    {F::EchoCorrelation, BitOfflineIdParams, AT(OfflineIdParams, echoCorrelation), Stored::F32, "Echo correlation", AtLeast(0), AtMost(1)},
    {F::MinTimeLog, BitAutoIdParams, AT(AutoIdParams, minTime), Stored::F32, "Minimum Time", Above(0), None(), 0,
     When(AT(AutoIdParams, logTimeScale), 0xFF)},
    {F::MinTimeLinear, BitAutoIdParams, AT(AutoIdParams, minTime), Stored::F32, "Minimum Time", AtLeast(0), None(), 0,
     When(AT(AutoIdParams, logTimeScale), 0xFF, false)},
    {F::MaxTime, BitAutoIdParams, AT(AutoIdParams, maxTime), Stored::F32, "Maximum Time", OtherExclusive(), None(), AT(AutoIdParams, minTime)},
    {F::BinsPerOctave, BitAutoIdParams, AT(AutoIdParams, binsPerOctave), Stored::U32, "Time intervals per octave", AtLeast(1), None(), 0,
     When(AT(AutoIdParams, logTimeScale), 0xFF)},
    {F::LinearTimeBin, BitAutoIdParams, AT(AutoIdParams, linearTimeBin), Stored::F32, "histogram Time interval", Above(0), None(), 0,
     When(AT(AutoIdParams, logTimeScale), 0xFF, false)},
    {F::BearingBinWidth, BitAutoIdParams, AT(AutoIdParams, bearingBinWidth), Stored::U32, "Bearing interval", AtLeast(1), None()},
    {F::HalfLife, BitAutoIdParams, AT(AutoIdParams, halfLife), Stored::F32, "Histogram Half Life", Above(0), None()},
    {F::MaxEntriesPerClick, BitAutoIdParams, AT(AutoIdParams, maxEntriesPerClick), Stored::U32, "Number OF Histogram Entries",
     AtLeast(1), None()},
    {F::PeakTimeBins, BitAutoIdParams, AT(AutoIdParams, peakTimeBins), Stored::U32, "Peak time bins", AtLeast(1), None()},
    {F::PeakBearingBins, BitAutoIdParams, AT(AutoIdParams, peakBearingBins), Stored::U32, "Peak bearing bins", AtLeast(1), None()},
    {F::BackgroundTimeBins, BitAutoIdParams, AT(AutoIdParams, backgroundTimeBins), Stored::U32, "Background time bins", AtLeast(1), None()},
    {F::BackgroundBearingBins, BitAutoIdParams, AT(AutoIdParams, backgroundBearingBins), Stored::U32, "Background bearing bins",
     AtLeast(1), None()},
    {F::OverTime, BitAutoIdParams, AT(AutoIdParams, overTime), Stored::F32, "Threshold Over TIme", Above(0), None()},
    {F::OverBearing, BitAutoIdParams, AT(AutoIdParams, overBearing), Stored::F32, "Threshold Over Bearing", Above(0), None()},
    {F::SpermMinIci, BitAutoIdParams, AT(AutoIdParams, spermMinIci), Stored::F32, "Min Sperm ICI", Above(0), None()},
    {F::SpermMaxIci, BitAutoIdParams, AT(AutoIdParams, spermMaxIci), Stored::F32, "Max Sperm ICI", OtherExclusive(), None(),
     AT(AutoIdParams, spermMinIci)},
    {F::SpermMinClicks, BitAutoIdParams, AT(AutoIdParams, spermMinClicks), Stored::U32, "Minimum number of Sperm clicks", Above(1), None()},
    {F::OtherMinIci, BitAutoIdParams, AT(AutoIdParams, otherMinIci), Stored::F32, "Min Dolphin ICI", Above(0), None()},
    {F::OtherMaxIci, BitAutoIdParams, AT(AutoIdParams, otherMaxIci), Stored::F32, "Max Dolphin ICI", OtherExclusive(), None(),
     AT(AutoIdParams, otherMinIci)},
    {F::OtherMinClicks, BitAutoIdParams, AT(AutoIdParams, otherMinClicks), Stored::U32, "Minimum number of Dolphin clicks", Above(1), None()},
    {F::FilterOrder, kFilters, AT(DigitalFilterParams, order), Stored::I32, "Filter order", AtLeast(1), None()},
    {F::FilterRipple, kFilters, AT(DigitalFilterParams, rippleDb), Stored::F32, "Passband ripple (dB)", Above(0), None()},
    {F::FilterGainRange, BitFilterPlotParams, AT(FilterPlotParams, gainRange), Stored::I32, "Filter gain range", AtLeast(1), None()},
    {F::FilterLogStart, BitFilterPlotParams, AT(FilterPlotParams, startFrequency), Stored::I32, "Start Frequency for log frequency scale",
     AtLeast(1), None(), 0, When(AT(FilterPlotParams, logFrequency), 0xFF)},
};

#undef AT

// The first entry of the field (a field stored in several places has one
// entry for each, all with the same range).
const Range& RangeOf(SettingField field)
{
    // The first match wins, so row order matters where a field has several rows. OffThreshold
    // finds the row bounded by the ON threshold, while stored blocks are held to the later row
    // with fixed bounds.
    for (const Range& range : kRanges)
        if (range.field == field)
            return range;
    return kRanges[0];   // every field has its entry (checked by the tests)
}

// Tests one end only; low says which side the limit is on. With an exclusive lower edge of 2, a
// value of 2 fails and 2.5 passes; with an inclusive one both pass.
bool Within(const Limit& limit, double value, double other, bool low)
{
    if (limit.kind == Limit::None)
        return true;
    // other counts only for a limit of kind Other, so callers may pass 0 for the remaining rows.
    const double edge = limit.kind == Limit::Other ? other : limit.value;
    if (low)
        return limit.inclusive ? value >= edge : value > edge;
    return limit.inclusive ? value <= edge : value < edge;
}

bool Accepts(const Range& range, double value, double other)
{
    // A NaN is refused by every range.
    if (!Within(range.low, value, other, true) || !Within(range.high, value, other, false) || std::isnan(value))
        return false;
    // Runs only after both limits have passed, so the cast never sees a negative number or a NaN.
    // 1024 has a single bit set and passes; 1000 has six and is refused.
    return !range.powerOfTwo || std::has_single_bit(static_cast<std::uint64_t>(value));
}

std::size_t SizeOf(Stored type)
{
    // The three four-byte types leave the switch and reach the return at the end.
    switch (type) {
    case Stored::U8:
        return 1;
    case Stored::I16:
    case Stored::U16:
        return 2;
    case Stored::I32:
    case Stored::U32:
    case Stored::F32:
        break;
    }
    return 4;
}

// Reads a T from any byte position. Going through double loses nothing, as it holds every 32-bit
// integer and every float exactly, so one set of comparisons serves all the stored types.
template <class T>
double Load(const unsigned char* at)
{
    T value;
    // Copying the bytes avoids any demand on alignment and reads them legally whatever type they
    // were written as.
    std::memcpy(&value, at, sizeof value);
    return static_cast<double>(value);
}

double LoadValue(const unsigned char* block, std::uint16_t offset, Stored type)
{
    const unsigned char* at = block + offset;
    switch (type) {
    case Stored::U8:
        return Load<std::uint8_t>(at);
    case Stored::I16:
        return Load<std::int16_t>(at);
    case Stored::U16:
        return Load<std::uint16_t>(at);
    case Stored::I32:
        return Load<std::int32_t>(at);
    case Stored::U32:
        return Load<std::uint32_t>(at);
    case Stored::F32:
        break;
    }
    return Load<float>(at);
}

// Whether the block holds an acceptable value of the range; a power of
// two must have its order beside it.
bool Holds(const Range& range, const unsigned char* block)
{
    // Both values come from the same block, so a pair is judged as it stands there, with no mixing
    // of raw and repaired bytes.
    const double value = LoadValue(block, range.offset, range.type);
    const double other = range.other ? LoadValue(block, range.other, range.type) : 0.0;
    if (!Accepts(range, value, other))
        return false;
    if (!range.powerOfTwo)
        return true;
    // The order sits in the two bytes after the 16-bit value and must equal its base-two
    // logarithm: 1024 needs 10, and 1024 beside 9 is refused. SettingAccepts does not make this
    // check, having no order to look at.
    return LoadValue(block, static_cast<std::uint16_t>(range.offset + 2), Stored::I16) ==
           std::countr_zero(static_cast<std::uint64_t>(value));
}

bool Applies(const Range& range, const unsigned char* block)
{
    if (!range.when.any)
        return true;
    // The masked bits are reduced to true or false before the comparison, so any nonzero result
    // counts as set. With flags 3 and mask 2 the result is 2, which satisfies a row that wants the
    // flag set.
    return ((block[range.when.offset] & range.when.mask) != 0) == range.when.set;
}

// The built-in bytes of the blocks that have ranges.
const unsigned char* BuiltIn(std::uint32_t bit)
{
    // Built once, on the first call, and kept for the life of the program, so the returned pointer
    // stays valid. The values are the defaults of the block types themselves, so changing a
    // default there changes what a refused value is replaced with.
    static const TriggerParams trigger{};
    static const AnalysisParams analysis{};
    static const OfflineIdParams offlineId{};
    static const DisplayParams display{};
    static const TrackingParams tracking{};
    static const DigitalFilterParams filter{};
    static const FilterPlotParams filterPlot{};
    static const ThresholdParams thresholds{};
    static const AutoIdParams autoId{};
    static const SecondLevelParams secondLevel{};
    const void* block = nullptr;
    // Matches one exact bit: a mask of several bits, like a block without ranges, ends in the
    // default case and returns null. A block newly given rows in kRanges needs a case here too, or
    // its rows are never applied.
    switch (bit) {
    case BitTriggerParams: block = &trigger; break;
    case BitOfflineAnalysisParams:
    case BitDetectionAnalysisParams: block = &analysis; break;
    case BitOfflineIdParams: block = &offlineId; break;
    case BitDisplayParams: block = &display; break;
    case BitTrackingParams: block = &tracking; break;
    case BitTriggerFilterParams:
    case BitPreFilterParams: block = &filter; break;
    case BitFilterPlotParams: block = &filterPlot; break;
    case BitThresholdParams: block = &thresholds; break;
    case BitAutoIdParams: block = &autoId; break;
    case BitSecondLevelParams: block = &secondLevel; break;
    default: break;
    }
    return static_cast<const unsigned char*>(block);
}

// Uses the same offset on both sides, so the two pointers must refer to blocks of the same type.
void TakeBuiltIn(unsigned char* block, const unsigned char* builtIn, std::uint16_t offset, std::size_t size)
{
    std::memcpy(block + offset, builtIn + offset, size);
}

// Formats for reading, not for storing: %g keeps six significant digits. The cast is exact for the
// integer types, since the double was loaded from one, and long long covers the signed and
// unsigned 32-bit ranges.
std::string Printed(const Range& range, double value)
{
    if (range.type == Stored::F32)
        return CFormat("%g", value);
    return CFormat("%lld", static_cast<long long>(value));
}

} // namespace

// Ignores the row's condition and its block mask, so the caller decides whether the field matters
// at the moment. For a field bounded by another, leaving other out compares against 0.
bool SettingAccepts(SettingField field, double value, double other) { return Accepts(RangeOf(field), value, other); }

// Pass a single mask bit, and a block with the full layout of its type. raw is read only when
// refused is given.
void KeepSettingsInRange(std::uint32_t bit, unsigned char* block, const unsigned char* raw, RefusedSettings* refused)
{
    const unsigned char* builtIn = BuiltIn(bit);
    // A block without ranges is left exactly as it was read.
    if (!builtIn)
        return;
    // Rows run in table order, and later rows see earlier repairs. minTime is mended before
    // maxTime is compared with it, so moving a maximum above its minimum in the table would judge
    // it against a value that may still change.
    for (const Range& range : kRanges) {
        // The condition is read from the block after its fix-ups, not from raw, so both copies are
        // judged by the same rows.
        if (!(range.blocks & bit) || !Applies(range, block))
            continue;
        // Reporting and repairing are separate tests. A value bad in raw but already mended in the
        // block is listed and then left alone; one that is bad only in the block is replaced
        // without being listed.
        if (refused && !Holds(range, raw))
            refused->push_back({range.name, Printed(range, LoadValue(raw, range.offset, range.type))});
        if (Holds(range, block))
            continue;
        // For a power of two the order is taken along: 2 + 2 bytes, so the length and its order
        // cannot end up from different sources. For a pair, only the checked field is replaced at
        // first. With a stored minimum of 50 and maximum of 40, the maximum goes back to its
        // built-in value, and the minimum of 50 survives if that value is above it.
        const std::size_t size = SizeOf(range.type);
        TakeBuiltIn(block, builtIn, range.offset, range.powerOfTwo ? size + 2 : size);
        // A pair still out of order takes both built-in values.
        if (range.other && !Holds(range, block))
            TakeBuiltIn(block, builtIn, range.other, size);
    }
}

// An empty list still gives a box with the opening sentence and nothing under it, so test for that
// before showing it.
plat::BoxMessage RefusedSettingsMessage(const std::string& file, const RefusedSettings& refused)
{
    // Entries follow in the order they were first refused, one per line. Two count as the same
    // only if name and value both match: "FFT Length" refused twice with 1000 gives one line, but
    // with 1000 and 3000 it gives two.
    std::string text = "Settings in " + file +
                       " that the settings pages do not accept were not used; the built-in values are used instead:";
    // Every section start of a click file may hold the same values: each is named once.
    for (std::size_t i = 0; i < refused.size(); ++i)
        if (std::find(refused.begin(), refused.begin() + static_cast<std::ptrdiff_t>(i), refused[i]) ==
            refused.begin() + static_cast<std::ptrdiff_t>(i))
            text += "\n" + refused[i].name + " = " + refused[i].value;
    return {text, "Settings out of range", plat::MB_OK | plat::MB_ICONWARNING};
}
