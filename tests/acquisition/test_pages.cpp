// The settings pages' fields: every refusal with its text and caption, the
// blocks untouched on a refusal, values accepted at the edges, and fields
// nobody edited keeping their stored values exactly.
#include "acquisition/windows/ClickLengthPageFields.h"
#include "acquisition/windows/FirstLevelPageFields.h"
#include "acquisition/windows/ForwardVetoPageFields.h"
#include "acquisition/windows/HydrophonePageFields.h"
#include "acquisition/windows/NoisePageFields.h"
#include "acquisition/windows/NoiseReductionDialogFields.h"
#include "acquisition/windows/OverloadVetoPageFields.h"
#include "acquisition/windows/SecondLevelPageFields.h"
#include "platform/core/Seams.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <locale.h>

namespace {

// Text put into one edit field, as a user would type it.
struct Typed {
    int id;
    const char* text;
};
struct Checked {
    int id;
    bool on;
};
// One row of a page's table: what is typed and ticked on a freshly shown page, and the refusal
// expected from reading it.
struct RefusalCase {
    const char* name;
    std::vector<Typed> typed;
    std::vector<Checked> checks;
    const char* text;      // nullptr: accepted
    const char* caption;   // "" the application's title
};

// Compares whole blocks, so a change to a field that the page doesn't show is noticed too. The
// blocks must be plain data, since memcmp looks at bytes and not at what a pointer refers to.
template <class Blocks>
bool SameBytes(const Blocks& a, const Blocks& b)
{
    return std::memcmp(&a, &b, sizeof(Blocks)) == 0;
}

// Runs a table of cases over one page: a refusal leaves the blocks as they were.
template <class Blocks, class Show, class Read>
void RunCases(const std::vector<RefusalCase>& cases, const Blocks& stored, Show show, Read read)
{
    for (const RefusalCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new page for each row: edits and ticks of one case don't reach the next.
        PageInput in = show(stored);
        for (const Checked& k : c.checks)
            in.setCheck(k.id, k.on);
        for (const Typed& t : c.typed)
            in.type(t.id, t.text);
        // The page is read into a copy, so that stored remains as the reference for the comparison
        // at the end.
        Blocks blocks = stored;
        const PageResult result = read(in, blocks);
        // An empty result means accepted. Such rows check only that; what gets stored is left to
        // the separate tests.
        if (!c.text) {
            // The text is streamed only when the expectation fails, and then there is a result to
            // take it from.
            EXPECT_FALSE(result) << result->text;
            continue;
        }
        // A failure here leaves RunCases and skips the remaining rows, but the calling test goes
        // on after the call.
        ASSERT_TRUE(result);
        EXPECT_EQ(result->text, c.text);
        EXPECT_EQ(result->caption, c.caption);
        // Catches a page that stores its first fields before it refuses a later one. With 2000
        // typed for on and 2001 for off, the valid 2000 must not be stored either.
        EXPECT_TRUE(SameBytes(blocks, stored));
    }
}

constexpr const char* Range = "Parameter out of range";

TEST(FirstLevelPage, RefusesEachFieldWithItsMessage)
{
    FirstLevelBlocks stored;
    stored.thresholds.flags = 0;   // fixed thresholds
    // The off threshold may equal the on threshold but not exceed it. The separation field is read
    // for four characters, so "10000" counts as 1000 and passes. Rows about sigmas and the ratio
    // tick the automatic box themselves, because those fields are not read while thresholds are
    // fixed.
    const std::vector<RefusalCase> cases = {
        {"signal filter above 1", {{IdcSignalFilter, "1.5"}}, {}, "Short Filter = 1.5", Range},
        {"noise filter negative", {{IdcNoiseFilter, "-0.1"}}, {}, "Long Filter = -0.1", Range},
        {"noise filter 2 above 1", {{IdcNoiseFilter2, "2"}}, {}, "Long Filter #2 = 2", Range},
        {"on above 32767", {{IdcOnThreshold, "40000"}}, {}, "On Threshold = 40000", Range},
        {"on negative", {{IdcOnThreshold, "-1"}}, {}, "On Threshold = -1", Range},
        {"off above on", {{IdcOnThreshold, "2000"}, {IdcOffThreshold, "2001"}}, {}, "Off Threshold = 2001", Range},
        {"off equal to on", {{IdcOnThreshold, "2000"}, {IdcOffThreshold, "2000"}}, {}, nullptr, ""},
        {"separation negative", {{IdcClickSeparation, "-1"}}, {}, "Min click Separation = -1", Range},
        {"separation 9999", {{IdcClickSeparation, "9999"}}, {}, nullptr, ""},
        {"separation 10000 reads four characters", {{IdcClickSeparation, "10000"}}, {}, nullptr, ""},
        {"sigmas below 1", {{IdcAutoOnSetting, "0.5"}}, {{IdcAutoThresholds, true}},
         "Automatic Threshold must be more than 1.0 Sigmas", Range},
        {"ratio below 1", {{IdcOnOffRatio, "0.9"}}, {{IdcAutoThresholds, true}},
         "Automatic Threshold ratio must be > 1.0", Range},
        {"automatic fields unread while fixed", {{IdcAutoOnSetting, "0"}, {IdcOnOffRatio, "abc"}}, {}, nullptr, ""},
    };
    RunCases(cases, stored, ShowFirstLevel, ReadFirstLevel);
}

TEST(FirstLevelPage, StoresTypedValuesAndFlags)
{
    FirstLevelBlocks blocks;
    PageInput in = ShowFirstLevel(blocks);
    in.type(IdcOnThreshold, "3000");
    in.type(IdcOffThreshold, "1500");
    in.type(IdcSignalFilter, "0.5");
    in.setCheck(IdcKeepRawData, true);
    in.setCheck(IdcAutoThresholds, false);
    in.setCheck(IdcTrueDbLevels, true);
    ASSERT_FALSE(ReadFirstLevel(in, blocks));
    // The unary plus gives the macro a plain value in place of the field itself, as the macro
    // takes its arguments by reference.
    EXPECT_EQ(+blocks.trigger.onThreshold, 3000);
    EXPECT_EQ(+blocks.trigger.offThreshold, 1500);
    EXPECT_FLOAT_EQ(+blocks.trigger.signalConstant, 0.5f);
    EXPECT_EQ(+blocks.keepRawData, 1);
    // 6 is 4 for the dB box ticked above and 2 that was already set. Bit 0 is clear because the
    // automatic box was unticked.
    EXPECT_EQ(+blocks.thresholds.flags, 6);   // bit 1 (the automatic veto level) is not this page's
}

TEST(FirstLevelPage, DbMirroringAndEnabling)
{
    FirstLevelBlocks blocks;
    // Bit 0 shows as the automatic box and bit 2 as the dB box, so both are ticked without a call
    // to setCheck.
    blocks.thresholds.flags = 1 | 4;
    PageInput in = ShowFirstLevel(blocks);
    in.type(IdcAutoOnSetting, "10.0");
    // With both boxes ticked, the automatic setting is copied as text into the on threshold. It
    // has to happen before the page is read, since the read then stores 10 as the on threshold.
    ASSERT_TRUE(MirrorOnThreshold(in));
    EXPECT_EQ(in.edit(IdcOnThreshold).text, "10.0");
    ASSERT_FALSE(ReadFirstLevel(in, blocks));
    EXPECT_EQ(+blocks.trigger.onThreshold, 10);
    // Nobody typed an off threshold, yet it is 10 after the read, equal to the on threshold and so
    // within the rule of the refusal table.
    EXPECT_EQ(+blocks.trigger.offThreshold, 10);

    FirstLevelEnabling e = EnableFirstLevel(in);
    EXPECT_STREQ(e.unitText, "dB relative to background noise");
    const std::vector<std::pair<int, bool>> automatic = {
        {IdcOnThreshold, false}, {IdcOffThreshold, false}, {IdcAutoOnSetting, true}, {IdcOnOffRatio, true}};
    // The comparison covers the order of the pairs as well; the indexes 0 and 2 used further down
    // rely on it.
    EXPECT_EQ(e.enabled, automatic);
    in.setCheck(IdcTrueDbLevels, false);
    in.setCheck(IdcAutoThresholds, false);
    // With the boxes cleared nothing is mirrored, and the return value says so.
    EXPECT_FALSE(MirrorOnThreshold(in));
    e = EnableFirstLevel(in);
    EXPECT_STREQ(e.unitText, "Standard deviations of mean signal level");
    EXPECT_TRUE(e.enabled[0].second);
    EXPECT_FALSE(e.enabled[2].second);
}

TEST(NoisePage, IntervalRefusedOnlyWhileMeasuring)
{
    TriggerParams stored;
    // On this page the box text is just what was typed, and the explanation is in the caption.
    // Text without a number is refused like a zero.
    const std::vector<RefusalCase> cases = {
        {"zero", {{IdcNoiseInterval, "0"}}, {{IdcMeasureNoise, true}}, "0",
         "Interval for noise measurements muct be greater than 0"},
        {"text", {{IdcNoiseInterval, "abc"}}, {{IdcMeasureNoise, true}}, "abc",
         "Interval for noise measurements muct be greater than 0"},
        {"not measuring", {{IdcNoiseInterval, "0"}}, {{IdcMeasureNoise, false}}, nullptr, ""},
        {"half a second", {{IdcNoiseInterval, "0.5"}}, {{IdcMeasureNoise, true}}, nullptr, ""},
    };
    RunCases(cases, stored, ShowNoise, ReadNoise);

    PageInput in = ShowNoise(stored);
    in.setCheck(IdcMeasureNoise, false);
    // A value that would be refused while measuring. The read succeeds with the box clear, stores
    // the cleared box and passes over the interval.
    in.type(IdcNoiseInterval, "0");
    TriggerParams t = stored;
    ASSERT_FALSE(ReadNoise(in, t));
    EXPECT_EQ(+t.measureNoise, 0);
    EXPECT_FLOAT_EQ(+t.noiseInterval, 1.0f);   // kept while the box is clear
}

TEST(SecondLevelPage, RefusesEachFieldWithItsMessage)
{
    SecondLevelBlocks stored;
    stored.secondLevel.endFrequency = 20000;   // the default 48000 is above 44100
    // Supplies the sampling rate, so that RunCases can call this page with two arguments like the
    // others. 44100 is the upper limit for the end frequency in the table.
    auto read = [](const PageInput& in, SecondLevelBlocks& b) { return ReadSecondLevel(in, b, 44100); };
    // Both boxes are needed for the frequency rows; without them the fields would not be read and
    // nothing could be refused.
    const std::vector<Checked> narrow = {{IdcNarrowBandActive, true}, {IdcLimitRange, true}};
    // The limits themselves are accepted: start 0, an end equal to the rate, thresholds 0 and 100.
    // An end of 1999 fails against a start of 2000.
    const std::vector<RefusalCase> cases = {
        {"start negative", {{IdcStartFrequency, "-1"}}, narrow, "Invalid Start Frequency", ""},
        {"end below start", {{IdcStartFrequency, "2000"}, {IdcEndFrequency, "1999"}}, narrow,
         "Invalid End Frequency", ""},
        {"end above rate", {{IdcEndFrequency, "44101"}}, narrow, "Invalid End Frequency", ""},
        {"start 0, end = rate", {{IdcStartFrequency, "0"}, {IdcEndFrequency, "44100"}}, narrow, nullptr, ""},
        {"threshold 100.5", {{IdcNarrowThreshold, "100.5"}}, narrow,
         "Invalid Threshold (should be between 0 and 100)", ""},
        {"threshold 100", {{IdcNarrowThreshold, "100"}}, narrow, nullptr, ""},
        {"threshold 0", {{IdcNarrowThreshold, "0"}}, narrow, nullptr, ""},
        {"narrow off reads nothing", {{IdcStartFrequency, "-1"}, {IdcNarrowThreshold, "500"}},
         {{IdcNarrowBandActive, false}, {IdcLimitRange, true}}, nullptr, ""},
        {"energy negative", {{IdcMinEnergy, "-1"}}, {{IdcEnergyActive, true}}, "Min T2 energy = -1", Range},
        {"energy off reads nothing", {{IdcMinEnergy, "-1"}}, {{IdcEnergyActive, false}}, nullptr, ""},
    };
    RunCases(cases, stored, ShowSecondLevel, read);
}

TEST(SecondLevelPage, EnergyTypedIsWholeButUntouchedKeepsItsFraction)
{
    SecondLevelBlocks b;
    b.trigger.minClickEnergy = 0.5f;
    PageInput in = ShowSecondLevel(b);
    // Shown with six decimals, although a typed energy is read as a whole number.
    EXPECT_EQ(in.edit(IdcMinEnergy).text, "0.500000");
    in.setCheck(IdcEnergyActive, true);
    ASSERT_FALSE(ReadSecondLevel(in, b, 44100));
    EXPECT_FLOAT_EQ(+b.trigger.minClickEnergy, 0.5f);   // not 0: nobody typed it
    // Now the field counts as edited, and the whole-number read stops at the point: 12.5 becomes
    // 12.
    in.type(IdcMinEnergy, "12.5");
    ASSERT_FALSE(ReadSecondLevel(in, b, 44100));
    EXPECT_FLOAT_EQ(+b.trigger.minClickEnergy, 12.0f);

    b.trigger.minClickEnergy = 25000.0f;   // set on the second-level window
    in = ShowSecondLevel(b);
    in.setCheck(IdcEnergyActive, true);
    // The field takes only four characters when it is read, which would make 2500 of the text
    // shown. An unedited field skips that reading.
    ASSERT_FALSE(ReadSecondLevel(in, b, 44100));
    EXPECT_FLOAT_EQ(+b.trigger.minClickEnergy, 25000.0f);   // not 2500
}

TEST(SecondLevelPage, Enabling)
{
    // Built without a Show call, as the enabling is worked out from the check boxes alone.
    PageInput in;
    in.setCheck(IdcNarrowBandActive, true);
    in.setCheck(IdcLimitRange, false);
    in.setCheck(IdcEnergyActive, true);
    // The unticked limit box turns off the two frequencies only; the narrow-band threshold stays
    // enabled with its own box.
    const std::vector<std::pair<int, bool>> expected = {{IdcLimitRange, true},
                                                        {IdcStartFrequency, false},
                                                        {IdcEndFrequency, false},
                                                        {IdcNarrowThreshold, true},
                                                        {IdcMinEnergy, true}};
    EXPECT_EQ(EnableSecondLevel(in), expected);
}

TEST(ForwardVetoPage, AngleAndChoice)
{
    TriggerParams stored;
    // Whole degrees from 0 to 179 are accepted; 180 is the first value refused.
    const std::vector<RefusalCase> cases = {
        {"180", {{IdcVetoAngle, "180"}}, {}, "Forward Veto angle = 180", Range},
        {"-1", {{IdcVetoAngle, "-1"}}, {}, "Forward Veto angle = -1", Range},
        {"179", {{IdcVetoAngle, "179"}}, {}, nullptr, ""},
        {"0", {{IdcVetoAngle, "0"}}, {}, nullptr, ""},
    };
    RunCases(cases, stored, ShowForwardVeto, ReadForwardVeto);

    TriggerParams t;
    t.vetoRemovesClick = 1;
    t.vetoRecalculatesBearing = 1;
    PageInput in = ShowForwardVeto(t);
    // The page object doesn't link the three choices, so the test ticks one and clears the other
    // two by hand.
    in.setCheck(IdcVetoOff, true);
    in.setCheck(IdcVetoRemove, false);
    in.setCheck(IdcVetoRecalculate, false);
    ASSERT_FALSE(ReadForwardVeto(in, t));
    // Choosing "off" has no field of its own here: it is stored as both flags at 0.
    EXPECT_EQ(+t.vetoRemovesClick, 0);
    EXPECT_EQ(+t.vetoRecalculatesBearing, 0);
}

TEST(OverloadVetoPage, RefusesEachFieldWithItsMessage)
{
    OverloadVetoBlocks stored;
    stored.thresholds.flags = 1;   // fixed veto level
    // 65536 is tried besides 32768 because it would become 0 if cut to sixteen bits before the
    // check. With the automatic box ticked the level is not read, and 99999 passes.
    const std::vector<RefusalCase> cases = {
        {"level 32768", {{IdcSeismicLevel, "32768"}}, {}, "Seismic veto threshold = 32768", Range},
        {"level 65536", {{IdcSeismicLevel, "65536"}}, {}, "Seismic veto threshold = 65536", Range},
        {"level -5", {{IdcSeismicLevel, "-5"}}, {}, "Seismic veto threshold = -5", Range},
        {"level 32767", {{IdcSeismicLevel, "32767"}}, {}, nullptr, ""},
        {"time 60.01", {{IdcSeismicTime, "60.01"}}, {}, "Seismic veto time = 60.01", Range},
        {"time 60", {{IdcSeismicTime, "60"}}, {}, nullptr, ""},
        {"time 0", {{IdcSeismicTime, "0"}}, {}, nullptr, ""},
        {"sigmas 0.99", {{IdcSeismicSigmas, "0.99"}}, {{IdcSeismicAuto, true}},
         "Automatic Threshold must be more than 1.0 Sigmas", Range},
        {"sigmas 1.0", {{IdcSeismicSigmas, "1.0"}}, {{IdcSeismicAuto, true}}, nullptr, ""},
        {"automatic ignores the level", {{IdcSeismicLevel, "99999"}}, {{IdcSeismicAuto, true}}, nullptr, ""},
    };
    RunCases(cases, stored, ShowOverloadVeto, ReadOverloadVeto);

    // Only bit 1 of the flags follows the check box.
    OverloadVetoBlocks b = stored;
    b.thresholds.flags = 5;
    PageInput in = ShowOverloadVeto(b);
    in.setCheck(IdcSeismicAuto, true);
    ASSERT_FALSE(ReadOverloadVeto(in, b));
    // 5 has bits 0 and 2 set; the tick adds bit 1, and 5 + 2 = 7. The other two bits must survive.
    EXPECT_EQ(+b.thresholds.flags, 7);
}

TEST(ClickLengthPage, RangesCheckedBeforeTheSixteenBitFields)
{
    TriggerParams stored;
    // In sixteen unsigned bits -5 would turn into 65531 and 65536 into 0, so the numbers are
    // checked at full width first. The longest click accepted is 16384.
    const std::vector<RefusalCase> cases = {
        {"presample -5", {{IdcPresample, "-5"}}, {}, "Presample = -5", Range},
        {"presample 999", {{IdcPresample, "999"}}, {}, nullptr, ""},
        {"postsample -1", {{IdcPostsample, "-1"}}, {}, "Postsample = -1", Range},
        {"max 16385", {{IdcMaxLength, "16385"}}, {}, "Maximum Click Length = 16385", Range},
        {"max 65536", {{IdcMaxLength, "65536"}}, {}, "Maximum Click Length = 65536", Range},
        {"max 16384", {{IdcMaxLength, "16384"}}, {}, nullptr, ""},
    };
    RunCases(cases, stored, ShowClickLength, ReadClickLength);

    // A stored 1024 is shown whole and kept; it is not read back as "102".
    TriggerParams t;
    t.preSamples = 1024;
    t.postSamples = 1024;
    PageInput in = ShowClickLength(t);
    EXPECT_EQ(in.edit(IdcPresample).text, "1024");
    // Both fields hold the text they were shown with, so the read keeps the stored numbers and the
    // length limit of the fields doesn't matter.
    ASSERT_FALSE(ReadClickLength(in, t));
    EXPECT_EQ(+t.preSamples, 1024);
    EXPECT_EQ(+t.postSamples, 1024);
}

TEST(HydrophonePage, SeparationMustBeAboveZero)
{
    HydrophoneBlocks stored;
    // Text without a number gets the same message as a zero, a negative number gets one that
    // quotes it. The sensitivity may be negative.
    const std::vector<RefusalCase> cases = {
        {"zero", {{IdcSeparation, "0"}}, {}, "The hydrophone separation cannot be zero", "Invalid parameter"},
        {"no number", {{IdcSeparation, "abc"}}, {}, "The hydrophone separation cannot be zero", "Invalid parameter"},
        {"0.001", {{IdcSeparation, "0.001"}}, {}, nullptr, ""},
        {"negative", {{IdcSeparation, "-0.4"}}, {},
         "Hydrophone Separation (ms) = -0.4: the separation must be greater than 0", "Invalid parameter"},
        {"negative calibration", {{IdcSeparation, "2"}, {IdcSensitivity, "-300"}}, {}, nullptr, ""},
    };
    RunCases(cases, stored, ShowHydrophone, ReadHydrophone);

    HydrophoneBlocks b = stored;
    PageInput in = ShowHydrophone(b);
    in.type(IdcSeparation, "0");
    // The result is used without a test, which holds only because a separation of 0 is refused.
    EXPECT_EQ(ReadHydrophone(in, b)->style, unsigned(plat::MB_ICONSTOP));
    in.type(IdcSeparation, "-3");
    EXPECT_EQ(ReadHydrophone(in, b)->style, unsigned(plat::MB_ICONSTOP));
    // Two refused reads in a row on the same blocks have left the stored separation alone.
    EXPECT_FLOAT_EQ(+b.analysis.maxDelayMs, +stored.analysis.maxDelayMs);
    in.type(IdcSeparation, "1.5");
    // 1e99 lies beyond the largest float, about 3.4e38. The read is still accepted, and what ends
    // up stored must be a finite number.
    in.type(IdcSensitivity, "1e99");
    in.setCheck(IdcInvertChannel2, true);
    ASSERT_FALSE(ReadHydrophone(in, b));
    EXPECT_FLOAT_EQ(+b.analysis.maxDelayMs, 1.5f);
    EXPECT_EQ(+b.trigger.invertChannel2, 1);
    EXPECT_TRUE(std::isfinite(b.trigger.sensitivityDb));
}

TEST(NoiseReductionDialog, StoredOtherThanOneShowsOnAndStoresTwo)
{
    InputDeviceParams d;
    d.triggerMethod = 3;
    d.idNoiseReduction = 1;
    PageInput in = ShowNoiseReduction(d);
    EXPECT_TRUE(in.checked(1021));
    EXPECT_FALSE(in.checked(1020));
    EXPECT_TRUE(in.checked(1031));
    // Reading stores the state of the boxes, not the old number: the 3 becomes 2 although nobody
    // clicked. This differs from the edit fields of the pages, which keep an untouched value.
    ReadNoiseReduction(in, d);
    EXPECT_EQ(+d.triggerMethod, 2u);
    EXPECT_EQ(+d.idNoiseReduction, 1u);
}

TEST(PageValidation, LeadingNumbersAndCLocale)
{
    // Leading spaces are skipped, a sign is taken, and reading ends at the first character that is
    // not a digit.
    EXPECT_EQ(ReadInteger("  -12abc"), -12);
    // The second argument limits how many characters are looked at, so the last 0 is not seen.
    EXPECT_EQ(ReadInteger("10000", 4), 1000);
    EXPECT_EQ(ReadInteger("12.5"), 12);
    EXPECT_EQ(ReadNumber("12.5kHz"), 12.5);
    EXPECT_EQ(ReadNumber(".5"), 0.5);
    EXPECT_EQ(ReadNumber("1e3"), 1000.0);
    // An exponent without digits is dropped, and the number before it still counts.
    EXPECT_EQ(ReadNumber("1e"), 1.0);
    // The point counts as a character too: five of them are "0.123".
    EXPECT_EQ(ReadNumber("0.123456789", 5), 0.123);

    // No digit where reading starts: no number at all, which pages refuse.
    struct NoNumber {
        const char* text;
        std::size_t limit;
    } none[] = {{"", 8}, {"abc", 8}, {"   ", 8}, {"-", 8}, {"+x1", 8}, {"-.e5", 8}, {"    12", 4}, {"nan", 8}, {"inf", 8}};
    for (const NoNumber& c : none) {
        SCOPED_TRACE(c.text);
        EXPECT_FALSE(ReadInteger(c.text, c.limit));
        EXPECT_FALSE(ReadNumber(c.text, c.limit));
    }
    EXPECT_FALSE(ReadInteger(".5"));   // a whole number is read: no digit before the point
    // Reading stops at the x, so this is a zero and not the start of a hexadecimal number.
    EXPECT_EQ(ReadInteger(" -0x"), 0);

    // An untouched field keeps its stored value whatever the page shows.
    const EditField untouched{"abc", "abc"};
    // Both texts of the field are equal, which marks it as not edited. The stored 42 is returned
    // without reading "abc".
    EXPECT_EQ(IntegerField(untouched, 8, 42), 42);
    // Here the texts differ, so the field was edited. It holds no number, and the stored 1.5 is
    // not used in its place.
    EXPECT_EQ(NumberField({"x", ""}, 8, 1.5), std::nullopt);

    // A desktop locale with a decimal comma changes nothing.
    if (setlocale(LC_ALL, "de_DE.UTF-8")) {
        // Reached only where the German locale is installed; elsewhere setlocale returns null and
        // this check is skipped.
        EXPECT_EQ(CFormat("%3.1f", 10.0), "10.0");
        // The locale belongs to the whole process and would otherwise stay changed for the tests
        // that follow.
        setlocale(LC_ALL, "C");
    }
    // The 4 is a minimum width and not a number of decimals, so the usual six decimals appear.
    EXPECT_EQ(CFormat("%4f", 0.5), "0.500000");
}

} // namespace
