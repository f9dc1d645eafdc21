// One click against the tests of an energy-band click type: synthetic tone bursts.
#include "test_measures_support.h"

#include "model/ClickTypeTests.h"

#include <gtest/gtest.h>

using namespace measuretest;

namespace {

// Only the tests of the bits given, with ranges that accept anything.
ClickTypeTests Only(std::int32_t bits)
{
    ClickTypeTests t;
    t.cutSelection = bits;
    // Limits wide enough not to decide a result. The lower limits not set here keep their
    // defaults, and the sweep needs a large negative one because a falling frequency gives a
    // negative sweep.
    t.testE1 = t.ctrlE1 = t.ctrlE2_1 = -1000;
    t.testE2 = t.ctrlE2 = t.ctrlE2_2 = 1000;
    t.EnergyDiff = t.EnergyDiff2 = -1000;
    t.PeakFrequencySearch0 = 0;
    t.PeakFrequencySearch1 = 22000;
    t.PeakFrequencyRange1 = t.PeakWidth1 = t.meanFrequencyRange1 = 1e6;
    t.meanFrequencySearch1 = 22000;
    t.ClickLength1 = 1000;
    t.nZeroCrossings1 = 1000;
    t.zeroCrossingSweep0 = -1e6;
    t.zeroCrossingSweep1 = 1e6;
    return t;
}

} // namespace

TEST(MatchesClickType, ToneBurstsAgainstEachTest)
{
    MeasureSettings settings;
    MeasureSettings::NoFilters();
    // The burst lasts 512 / 44100 = 11.6 ms with its energy around 5 kHz. The limits in both
    // tables are chosen around these two numbers.
    auto burst = MakeClickOf(ToneBurst(512, 5000, 8000));

    // With no test selected, a click that has a waveform matches.
    ClickTypeTests none = Only(0);
    EXPECT_TRUE(MatchesClickType(*burst, none));

    // Each row changes only the bands and differences it is about. In the Nyquist rows the
    // difference stays at -1000, so the band edge alone decides: 22050 Hz, half the sample rate,
    // is still allowed and 22051 is not.
    struct Case {
        const char* what;
        std::function<void(ClickTypeTests&)> set;
        bool matches;
    } cases[] = {
        {"energy in the test band", [](ClickTypeTests& t) {
             t.testF1 = 4000; t.testF2 = 6000; t.ctrlF1 = 10000; t.ctrlF2 = 12000; t.EnergyDiff = 20; }, true},
        {"energy in the control band", [](ClickTypeTests& t) {
             t.testF1 = 10000; t.testF2 = 12000; t.ctrlF1 = 4000; t.ctrlF2 = 6000; t.EnergyDiff = 0; }, false},
        {"test band beyond Nyquist", [](ClickTypeTests& t) {
             t.testF1 = 4000; t.testF2 = 22051; t.ctrlF1 = 10000; t.ctrlF2 = 12000; }, false},
        {"test band up to Nyquist", [](ClickTypeTests& t) {
             t.testF1 = 4000; t.testF2 = 22050; t.ctrlF1 = 10000; t.ctrlF2 = 12000; }, true},
        {"second control band", [](ClickTypeTests& t) {
             t.testF1 = 4000; t.testF2 = 6000; t.ctrlF1 = 10000; t.ctrlF2 = 12000;
             // The first control band passes because its limit is still -1000. The second lies
             // inside the test band and holds nearly the same energy, so the difference stays
             // below the 3 required.
             t.ctrlF2_1 = 4500; t.ctrlF2_2 = 5500; t.EnergyDiff2 = 3; }, false},
    };
    for (const Case& c : cases) {
        ClickTypeTests t = Only(TestEnergyBands);
        c.set(t);
        EXPECT_EQ(MatchesClickType(*burst, t), c.matches) << c.what;
    }

    // A matching and a failing range for each test bit. Limits are in Hz, except for the click
    // length, which is in milliseconds.
    struct Range {
        std::int32_t bit;
        double low, high;
        bool matches;
    } ranges[] = {
        {TestPeakFrequency, 4500, 5500, true}, {TestPeakFrequency, 8000, 10000, false},
        {TestMeanFrequency, 4000, 6000, true}, {TestMeanFrequency, 6000, 9000, false},
        {TestClickLength, 3, 12, true},        {TestClickLength, 0, 2, false},
        {TestPeakWidth, 0, 5000, true},        {TestPeakWidth, 5000, 9000, false},
    };
    for (const Range& r : ranges) {
        ClickTypeTests t = Only(r.bit);
        // The search band for the mean is centred on the tone, so what leaks to either side does
        // not pull the mean away from 5000 Hz.
        t.meanFrequencySearch0 = 2000;
        t.meanFrequencySearch1 = 8000;
        using Field = double ClickTypeTests::*;
        // Pairs of member pointers let one loop set different fields. The last branch takes any
        // bit not named before it, so a new kind of row needs a branch of its own.
        const std::pair<Field, Field> range =
            r.bit == TestPeakFrequency   ? std::pair{&ClickTypeTests::PeakFrequencyRange0, &ClickTypeTests::PeakFrequencyRange1}
            : r.bit == TestMeanFrequency ? std::pair{&ClickTypeTests::meanFrequencyRange0, &ClickTypeTests::meanFrequencyRange1}
            : r.bit == TestClickLength   ? std::pair{&ClickTypeTests::ClickLength0, &ClickTypeTests::ClickLength1}
                                         : std::pair{&ClickTypeTests::PeakWidth0, &ClickTypeTests::PeakWidth1};
        t.*range.first = r.low;
        t.*range.second = r.high;
        EXPECT_EQ(MatchesClickType(*burst, t), r.matches) << r.bit << " " << r.low;
    }
}

TEST(MatchesClickType, ZeroCrossingsOverTheClickLength)
{
    MeasureSettings settings;
    MeasureSettings::NoFilters();
    auto burst = MakeClickOf(ToneBurst(512, 5000, 8000));
    ClickTypeTests t = Only(TestZeroCrossings);
    EXPECT_TRUE(MatchesClickType(*burst, t));
    // A 5 kHz tone crosses zero 10000 times a second, about 116 times in 11.6 ms, so a minimum of
    // 200 cannot be met.
    t.nZeroCrossings0 = 200;
    EXPECT_FALSE(MatchesClickType(*burst, t));
}

TEST(MatchesClickType, NoWaveformIsNoMatch)
{
    MeasureSettings settings;
    OldClick* loaded = OldClick::OldClickFromFile(0);
    // The same empty selection matched the burst above, so the missing waveform alone causes the
    // refusal.
    EXPECT_FALSE(MatchesClickType(*loaded, Only(0)));
    delete loaded;
}
