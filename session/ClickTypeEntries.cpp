/*
 * Translates between a click type and the entries of its form, in both directions. One table ties
 * each number control to the member it edits, its display format, the use group that makes it
 * count and its label; ShowClickType and CheckAndStore both walk it, so what is shown and what is
 * stored stay paired. A second table gives the controls each group enables. The use boxes are read
 * from the entries, not from the type, so enabling and checking follow what is ticked at the
 * moment. CheckAndStore works on a copy and touches the type only after the last check.
 */
#include "session/ClickTypeEntries.h"

#include "model/TrimmedText.h"
#include "platform/core/Seams.h"
#include "session/ClickIdNormal.h"
#include "session/ClickIdSettings.h"
#include "session/DecimalText.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <initializer_list>
#include <string_view>

namespace {

// How a number is written on the form. Integer belongs to rows with an integer member, the other
// three to rows with a real one.
enum class Shown { Whole, OneDecimal, UpToThree, Integer };

// When a group of controls counts: any of the use bits checked, or the
// "Use Length" box.
struct InUse {
    std::int32_t bits;
    // The "Use Length" box has no bit in cutSelection, so groups that depend on it carry this
    // flag.
    bool withUseLength = false;
};

// Exactly one of real and integer is set in a row, and shown has to agree with it: ShownText
// chooses the member by shown, CheckAndStore by integer. A row where they disagree would go
// through a null member pointer.
struct NumberEntry {
    int id;
    double ClickTypeTests::*real;
    std::int32_t ClickTypeTests::*integer;
    Shown shown;
    InUse read;
    const char* label;   // the field's name in a refusal, as the form labels it
};

// kLengthMeasure covers the settings needed to find a click's length, which count for the length
// test, for the zero crossings or with "Use Length"; kLength covers the length limits alone.
constexpr InUse kEnergy{TestEnergyBands}, kPeak{TestPeakFrequency}, kWidth{TestPeakWidth},
    kPeakOrWidth{TestPeakFrequency | TestPeakWidth}, kMean{TestMeanFrequency},
    kLengthMeasure{TestClickLength | TestZeroCrossings, true}, kLength{TestClickLength}, kCrossings{TestZeroCrossings};

using T = ClickTypeTests;
// The order of the rows is the order of checking, so with several bad fields the first row's field
// is the one refused.
constexpr NumberEntry kNumbers[] = {
    {IdcTestFreq1, &T::testF1, nullptr, Shown::Whole, kEnergy, "Test band"},
    {IdcTestFreq2, &T::testF2, nullptr, Shown::Whole, kEnergy, "Test band"},
    {IdcTestEng1, &T::testE1, nullptr, Shown::Whole, kEnergy, "Test band"},
    {IdcTestEng2, &T::testE2, nullptr, Shown::Whole, kEnergy, "Test band"},
    {IdcExclFreq1, &T::ctrlF1, nullptr, Shown::Whole, kEnergy, "Control Band 1"},
    {IdcExclFreq2, &T::ctrlF2, nullptr, Shown::Whole, kEnergy, "Control Band 1"},
    {IdcExclEng1, &T::ctrlE1, nullptr, Shown::Whole, kEnergy, "Control Band 1"},
    {IdcExclEng2, &T::ctrlE2, nullptr, Shown::Whole, kEnergy, "Control Band 1"},
    {IdcExclFreq2_1, &T::ctrlF2_1, nullptr, Shown::Whole, kEnergy, "Control Band 2"},
    {IdcExclFreq2_2, &T::ctrlF2_2, nullptr, Shown::Whole, kEnergy, "Control Band 2"},
    {IdcExclEng2_1, &T::ctrlE2_1, nullptr, Shown::Whole, kEnergy, "Control Band 2"},
    {IdcExclEng2_2, &T::ctrlE2_2, nullptr, Shown::Whole, kEnergy, "Control Band 2"},
    {IdcEnergyDifference, &T::EnergyDiff, nullptr, Shown::OneDecimal, kEnergy, "Minimum difference between test and exclusion bands"},
    {IdcEnergyDifference2, &T::EnergyDiff2, nullptr, Shown::OneDecimal, kEnergy, "Minimum difference between test and exclusion bands"},
    {IdcFreqSearch0, &T::PeakFrequencySearch0, nullptr, Shown::Whole, kPeak, "Seach Range (Hz)"},
    {IdcFreqSearch1, &T::PeakFrequencySearch1, nullptr, Shown::Whole, kPeak, "Seach Range (Hz)"},
    {IdcFreqSel0, &T::PeakFrequencyRange0, nullptr, Shown::Whole, kPeak, "Peak Range (Hz)"},
    {IdcFreqSel1, &T::PeakFrequencyRange1, nullptr, Shown::Whole, kPeak, "Peak Range (Hz)"},
    {IdcWidthThreshold, &T::WidthThresholdDB, nullptr, Shown::Whole, kWidth, "Measure peak width to"},
    {IdcPeakWidth0, &T::PeakWidth0, nullptr, Shown::Whole, kWidth, "Peak Width  Range (Hz)"},
    {IdcPeakWidth1, &T::PeakWidth1, nullptr, Shown::Whole, kWidth, "Peak Width  Range (Hz)"},
    {IdcSpectrumSmooth, nullptr, &T::lengthSpectrumSmooth, Shown::Integer, kPeakOrWidth, "Spectrum smoothing const"},
    {IdcMeanSum0, &T::meanFrequencySearch0, nullptr, Shown::Whole, kMean, "Summation Range (Hz)"},
    {IdcMeanSum1, &T::meanFrequencySearch1, nullptr, Shown::Whole, kMean, "Summation Range (Hz)"},
    {IdcMeanSelect0, &T::meanFrequencyRange0, nullptr, Shown::Whole, kMean, "Mean Frequency Range (Hz)"},
    {IdcMeanSelect1, &T::meanFrequencyRange1, nullptr, Shown::Whole, kMean, "Mean Frequency Range (Hz)"},
    {IdcLengthThreshold, &T::LengthThresholdDB, nullptr, Shown::Whole, kLengthMeasure, "Measure click length to"},
    {IdcEnvelopeSmooth, nullptr, &T::lengthEnvelopeSmooth, Shown::Integer, kLengthMeasure, "Envelope smoothing const"},
    {IdcClickLength0, &T::ClickLength0, nullptr, Shown::UpToThree, kLength, "Length  Range (ms)"},
    {IdcClickLength1, &T::ClickLength1, nullptr, Shown::UpToThree, kLength, "Length  Range (ms)"},
    {IdcMinZeroCrossings, nullptr, &T::nZeroCrossings0, Shown::Integer, kCrossings, "Number of zero crossings"},
    {IdcMaxZeroCrossings, nullptr, &T::nZeroCrossings1, Shown::Integer, kCrossings, "Number of zero crossings"},
    {IdcMinZcSweep, &T::zeroCrossingSweep0, nullptr, Shown::UpToThree, kCrossings, "Frequency Sweep"},
    {IdcMaxZcSweep, &T::zeroCrossingSweep1, nullptr, Shown::UpToThree, kCrossings, "Frequency Sweep"},
};

// The use check boxes and their bits of cutSelection.
constexpr std::pair<int, std::int32_t> kUseBoxes[] = {
    {IdcUseEnergy, TestEnergyBands},       {IdcUsePeakFrequency, TestPeakFrequency},
    {IdcUsePeakWidth, TestPeakWidth},      {IdcUseMeanFrequency, TestMeanFrequency},
    {IdcUseClickLength, TestClickLength},  {IdcUseZeroCrossings, TestZeroCrossings},
};

// The controls each group enables.
struct EnabledGroup {
    InUse when;
    // An initializer_list does not own its ids. They last as long as the static table they are
    // written in, but a copy of a group made from a temporary would be left pointing at nothing.
    std::initializer_list<int> ids;
};
// An id belongs in one group only: ClickTypeEnabling emits a pair for every entry, and a second
// one could contradict the first.
const EnabledGroup kEnabledGroups[] = {
    {kEnergy, {IdcTestFreq1, IdcTestFreq2, IdcTestEng1, IdcTestEng2, IdcExclFreq1, IdcExclFreq2, IdcExclEng1,
               IdcExclEng2, IdcExclFreq2_1, IdcExclFreq2_2, IdcExclEng2_1, IdcExclEng2_2, IdcEnergyDifference,
               IdcEnergyDifference2, IdcPlotEnergy, IdcUseLength}},
    {kPeak, {IdcFreqSearch0, IdcFreqSearch1, IdcFreqSel0, IdcFreqSel1}},
    {kWidth, {IdcWidthThreshold, IdcPeakWidth0, IdcPeakWidth1, IdcSpectrumSmooth}},
    {kPeakOrWidth, {IdcPlotPeakFreq}},
    {kMean, {IdcMeanSum0, IdcMeanSum1, IdcMeanSelect0, IdcMeanSelect1, IdcPlotMeanFrequency}},
    {kLengthMeasure, {IdcLengthThreshold, IdcEnvelopeSmooth}},
    {kLength, {IdcClickLength0, IdcClickLength1, IdcPlotLength}},
    {kCrossings, {IdcMinZeroCrossings, IdcMaxZeroCrossings, IdcMinZcSweep, IdcMaxZcSweep, IdcPlotZc}},
};

// Builds the mask from the boxes alone; with energy and peak width ticked it is TestEnergyBands |
// TestPeakWidth.
std::int32_t CheckedBits(const PageInput& entries)
{
    std::int32_t bits = 0;
    for (const auto& [id, bit] : kUseBoxes)
        if (entries.checked(id))
            bits |= bit;
    return bits;
}

// One matching bit is enough. With only the zero crossings ticked, kLengthMeasure counts and
// kLength does not; with only "Use Length" ticked, kLengthMeasure still counts, through its flag.
bool Counts(InUse group, std::int32_t bits, bool useLength)
{
    return (bits & group.bits) != 0 || (group.withUseLength && useLength);
}

std::string ShownText(const NumberEntry& e, const ClickTypeTests& t)
{
    switch (e.shown) {
    // The dot binds tighter than the member pointer operator, so this reads t.*(e.integer), the
    // member named by the row.
    case Shown::Integer: return std::to_string(t.*e.integer);
    case Shown::Whole: return FormatDisplay(t.*e.real, DisplayFormat::Whole);
    case Shown::OneDecimal: return FormatDisplay(t.*e.real, DisplayFormat::OneDecimal);
    case Shown::UpToThree: return FormatDisplay(t.*e.real, DisplayFormat::UpToThree);
    }
    // Reached only by a value outside the enumeration, since every case above returns.
    return {};
}

bool SameName(std::string_view a, std::string_view b)
{
    // Blanks are cut on both sides first, so " Pilot" and "pilot " are the same name.
    a = TrimmedText(a);
    b = TrimmedText(b);
    // The form with both end iterators makes names of different length unequal without reading
    // past the shorter one.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        // The cast to unsigned char matters for letters beyond ASCII: where char is signed they
        // are negative, and tolower is undefined for those.
        return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
    });
}

// Why a name cannot be stored, if it cannot: empty, unfit for the section
// name it is kept under, or another type's.
PageResult NameRefusal(std::string_view name, const TClickIdNormal& type, const TClickIdSettings& settings)
{
    // The caller passes a trimmed name, so one made only of blanks is empty here and refused as
    // well.
    if (name.empty())
        return PageRefusal{"Click types must be given a name", "Error", plat::MB_OK};
    if (name.find_first_of("]\r\n") != std::string_view::npos)
        return PageRefusal{"Click type names may not hold ']' or line breaks", "Error", plat::MB_OK};
    if (const ClickIdList* list = settings.GetTypeList()) {
        // The type is told from the others by its address. The caller therefore has to pass the
        // object held in the list; a copy would be refused for having its own name.
        for (const auto& other : *list)
            if (other.get() != &type && SameName(other->Type, name))
                return PageRefusal{"Another click type already has this name", "Error", plat::MB_OK};
    }
    return std::nullopt;
}

// The refusal of a number field whose text is no number of its kind.
StoreResult NotANumber(const NumberEntry& e, const EditField& field, const char* kind)
{
    // The id sends the focus to the offending control, and the text is quoted as it was typed.
    return {false, PageRefusal{std::string(e.label) + ": '" + field.text + "' is not " + kind, "", plat::MB_ICONERROR},
            e.id};
}

} // namespace

// Fills every number control, including those of groups not in use, so that ticking a box reveals
// the stored values.
PageInput ShowClickType(const TClickIdNormal& type)
{
    PageInput in;
    in.show(IdcSpeciesName, type.Type);
    in.show(IdcCode, std::to_string(type.Code));
    for (const NumberEntry& e : kNumbers)
        in.show(e.id, ShownText(e, type));
    for (const auto& [id, bit] : kUseBoxes)
        in.setCheck(id, (type.cutSelection & bit) != 0);
    in.setCheck(IdcUseLength, type.useLength != 0);
    return in;
}

// Gives one pair for each control in the groups, enabled or not, so the form can apply the whole
// list after any change without knowing the earlier state.
std::vector<std::pair<int, bool>> ClickTypeEnabling(const PageInput& entries)
{
    const std::int32_t bits = CheckedBits(entries);
    const bool useLength = entries.checked(IdcUseLength);
    std::vector<std::pair<int, bool>> enabled;
    for (const EnabledGroup& group : kEnabledGroups)
        for (int id : group.ids)
            enabled.emplace_back(id, Counts(group.when, bits, useLength));
    return enabled;
}

// Checks the name, the code, the symbol and then the numbers, and returns at the first failure
// with the control it concerns.
StoreResult CheckAndStore(const PageInput& entries, ClickTypeLook look, TClickIdNormal& type,
                          const TClickIdSettings& settings)
{
    // A full copy, so members that the form does not edit pass through unchanged when it is
    // assigned back.
    TClickIdNormal work = type;
    const std::string name(TrimmedText(entries.edit(IdcSpeciesName).text));
    if (PageResult refusal = NameRefusal(name, type, settings))
        return {false, refusal, IdcSpeciesName};
    work.Type = name;

    // An untouched code field is not parsed; the type's present code is taken instead and still
    // goes through the checks below.
    const EditField& codeField = entries.edit(IdcCode);
    const std::optional<std::int32_t> code =
        codeField.edited() ? ParseDecimalInteger(codeField.text) : std::optional<std::int32_t>(type.Code);
    if (!code)
        return {false, PageRefusal{"'" + codeField.text + "' is not a valid integer value", "", plat::MB_ICONERROR},
                IdcCode};
    // Codes are stored in a byte: a larger one is refused, not cut.
    if (*code < 0 || *code > 255)
        return {false, PageRefusal{"Code = " + std::to_string(*code) + ": click codes go from 0 to 255", "Error",
                                   plat::MB_ICONERROR},
                IdcCode};
    // The range check has to come before this cast, which would turn 256 into 0 and 300 into 44.
    // The uniqueness check gets the type's address so that its own code does not count against it.
    work.Code = static_cast<std::uint8_t>(*code);
    // Code 0 is "unclassified": no type may claim it.
    if (work.Code == 0 || !settings.IsCodeUnique(work.Code, &type))
        return {false, PageRefusal{"Click Code is not unique", "Error", plat::MB_ICONERROR}, IdcCode};

    // A negative symbol means none was chosen. The focus goes to the button that changes it, as
    // the symbol has no text field.
    if (look.symbol < 0)
        return {false, PageRefusal{"Click types must be given a symbol", "Error", plat::MB_OK}, IdcChangeSymbol};
    work.Symbol = look.symbol;
    work.Colour = look.colour;

    const std::int32_t bits = CheckedBits(entries);
    const bool useLength = entries.checked(IdcUseLength);
    // Replaces the whole selection, so a test whose box is cleared is switched off while its
    // limits stay in the type.
    work.cutSelection = bits;
    // The "Use Length" box is enabled only with the energy test; without that test the stored
    // setting is kept, whatever the box shows.
    if (bits & TestEnergyBands)
        work.useLength = useLength ? 1 : 0;
    for (const NumberEntry& e : kNumbers) {
        if (!Counts(e.read, bits, useLength))
            continue;   // a group not in use keeps its values, whatever its text
        const EditField& field = entries.edit(e.id);
        // The shown text may be rounded. An energy difference of 3.14 appears with one decimal,
        // and storing that text again would lose the rest, so only fields that were edited are
        // read.
        if (!field.edited())
            continue;
        // The member pointer that is set decides the parser, so a fraction typed into a smoothing
        // or crossing count is not taken for a real number.
        if (e.integer) {
            const std::optional<std::int32_t> value = ParseDecimalInteger(field.text);
            if (!value)
                return NotANumber(e, field, "a whole number");
            work.*e.integer = *value;
        } else {
            const std::optional<double> value = ParseDecimalReal(field.text);
            if (!value)
                return NotANumber(e, field, "a number");
            work.*e.real = *value;
        }
    }
    // The only write to the type. Every refusal returns before it, so a bad number in the last row
    // also leaves the name and code as they were.
    type = work;
    return {true, std::nullopt};
}
