// The realised filter cascade against its design, the in-place frame entry
// points and the one-pole smoother.
#include "model/DigitalFilter.h"
#include "model/FilterDesign.h"
#include "model/SettingsBlocks.h"
#include "model/Smoother.h"
#include "tests/model/test_filter_records.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <utility>
#include <vector>

namespace {

using filter_test::kPi;
using filter_test::kRate;
using filter_test::Record;

// The design's own response (gain / normalisation gain), linear.
double DesignResponse(const DigitalFilterParams& p, double hz)
{
    std::vector<FilterComplex> poles(2 * static_cast<std::size_t>(p.order)), zeros(poles.size());
    const int count = DesignFilterPoles(p, kRate, poles.data(), zeros.data());
    const double norm = FilterNormGain(p, kRate, count, poles.data(), zeros.data());
    return FilterGainAt(count, poles.data(), zeros.data(), 2 * kPi * hz / kRate) / norm;
}

// Amplitude of a unit sinusoid after it has passed through Run: the filter
// settles for a while, then the output's sine and cosine components are
// taken over a whole number of periods (4410 samples at multiples of 10 Hz).
double RunResponse(const DigitalFilterParams& p, double hz)
{
    DigitalFilter filter(p, 1, kRate);
    const int settle = 30000, measure = 4410;
    double s = 0.0, c = 0.0;
    for (int i = 0; i < settle + measure; ++i) {
        const double phase = 2 * kPi * hz * i / kRate;
        double v = std::sin(phase);
        filter.Run(&v);
        if (i >= settle) {
            s += v * std::sin(phase);
            c += v * std::cos(phase);
        }
    }
    return 2.0 * std::hypot(s, c) / measure;
}

double Db(double linear) { return 20.0 * std::log10(linear); }

// Every type, band and order: the cascade realises the design (the odd-order
// band passes too, whose real prototype pole becomes a pair with one zero at
// +1 and one at -1).
TEST(FilterCascade, RealisesTheDesignForEveryTypeBandAndOrder)
{
    const double frequencies[] = {500, 1000, 2000, 3000, 5000, 7000, 10000, 12000, 16000, 21000};
    for (int type : {kFilterTypeButterworth, kFilterTypeChebyshev}) {
        for (int band : {kFilterBandHighPass, kFilterBandLowPass, kFilterBandBandPass}) {
            for (int order = 1; order <= 8; ++order) {
                const DigitalFilterParams p = Record(type, band, order, type == kFilterTypeChebyshev ? 1.0f : 2.0f);
                for (double hz : frequencies) {
                    SCOPED_TRACE(testing::Message() << "type " << type << " band " << band << " order " << order
                                                    << " at " << hz << " Hz");
                    const double expected = DesignResponse(p, hz);
                    const double measured = RunResponse(p, hz);
                    if (expected > 0.03) // above -30 dB: compare in dB
                        EXPECT_NEAR(Db(measured), Db(expected), 0.01);
                    else
                        EXPECT_NEAR(measured, expected, 3e-4);
                }
            }
        }
    }
}

TEST(FilterCascade, ButterworthCascadesAreThreeDecibelsDownAtTheirCutoffs)
{
    // The two odd band passes that a per-index pairing gets wrong, and their neighbours.
    for (int order : {3, 4, 5}) {
        SCOPED_TRACE(order);
        const DigitalFilterParams p = Record(kFilterTypeButterworth, kFilterBandBandPass, order);
        EXPECT_NEAR(Db(RunResponse(p, 2000)), -3.0103, 0.01);
        EXPECT_NEAR(Db(RunResponse(p, 10000)), -3.0103, 0.01);
    }
}

TEST(FilterCascade, SectionCounts)
{
    struct Case {
        int type, band, order;
        int sections, firstOrder;
    };
    const Case cases[] = {
        {kFilterTypeButterworth, kFilterBandLowPass, 5, 3, 1},
        {kFilterTypeButterworth, kFilterBandHighPass, 5, 3, 1},
        {kFilterTypeChebyshev, kFilterBandLowPass, 4, 2, 0},
        {kFilterTypeButterworth, kFilterBandBandPass, 5, 6, 2},   // the real prototype pole: two real poles
        {kFilterTypeChebyshev, kFilterBandBandPass, 3, 3, 0},     // here: one pair, zeros at +1 and -1
        {kFilterTypeButterworth, kFilterBandBandPass, 4, 4, 0},
        {kFilterTypeButterworth, kFilterBandLowPass, 1, 1, 1},
        {kFilterTypeNone, kFilterBandHighPass, 5, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type << " band " << c.band << " order " << c.order);
        const DigitalFilter filter(Record(c.type, c.band, c.order), 2, kRate);
        int firstOrder = 0, poles = 0;
        for (int i = 0; i < filter.SectionCount(); ++i) {
            firstOrder += filter.Section(i).Order() == 1;
            poles += filter.Section(i).Order();
        }
        EXPECT_EQ(filter.SectionCount(), c.sections);
        EXPECT_EQ(firstOrder, c.firstOrder);
        EXPECT_EQ(poles, c.type == kFilterTypeNone ? 0 : (c.band == kFilterBandBandPass ? 2 : 1) * c.order);
    }
}

// Interleaved frames filtered in place equal each channel filtered alone.
TEST(FilterCascade, ChannelsAreIndependent)
{
    const DigitalFilterParams p = Record(kFilterTypeChebyshev, kFilterBandBandPass, 3, 1.0f);
    DigitalFilter stereo(p, 2, kRate), left(p, 1, kRate), right(p, 1, kRate);
    std::vector<std::int16_t> frames(2 * 2000);
    for (std::size_t i = 0; i < 2000; ++i) {
        frames[2 * i] = static_cast<std::int16_t>(i == 0 ? 20000 : 0);          // impulse
        frames[2 * i + 1] = static_cast<std::int16_t>(9000 * std::sin(0.3 * i)); // tone
    }
    std::vector<std::int16_t> alone = frames;
    stereo.FilterShorts(frames.data(), 1000);          // the block entry point ...
    for (std::size_t i = 1000; i < 2000; ++i)
        stereo.FilterShorts(&frames[2 * i]);           // ... continues frame by frame
    for (std::size_t i = 0; i < 2000; ++i) {
        left.FilterShorts(&alone[2 * i]);
        right.FilterShorts(&alone[2 * i + 1]);
    }
    EXPECT_EQ(frames, alone);

    DigitalFilter silentRight(p, 2, kRate);
    double frame[2] = {1.0, 0.0};
    for (int i = 0; i < 200; ++i) {
        silentRight.Run(frame);
        EXPECT_EQ(frame[1], 0.0);
        frame[0] = frame[1] = 0.0;
    }
}

TEST(FilterCascade, LowPassSettlesToTheInputAndHighPassToZero)
{
    DigitalFilter low(Record(kFilterTypeButterworth, kFilterBandLowPass, 5), 1, kRate);
    DigitalFilter high(Record(kFilterTypeButterworth, kFilterBandHighPass, 5), 1, kRate);
    double l = 0.0, h = 0.0;
    for (int i = 0; i < 5000; ++i) {
        l = h = 1000.0;
        low.Run(&l);
        high.Run(&h);
    }
    EXPECT_NEAR(l, 1000.0, 1e-6);
    EXPECT_NEAR(h, 0.0, 1e-6);
}

TEST(FilterCascade, SixteenBitOutputSaturates)
{
    // A full-scale step passes a high pass whole: a jump of 65535 overshoots
    // both limits.
    DigitalFilter filter(Record(kFilterTypeButterworth, kFilterBandHighPass, 5), 2, kRate);
    std::int16_t top = 0, bottom = 0;
    for (int i = 0; i < 2000; ++i) {
        std::int16_t frame[2] = {-32768, 32767};
        if (i >= 1000)
            std::swap(frame[0], frame[1]);
        filter.FilterShorts(frame);
        top = std::max(top, frame[0]);
        bottom = std::min(bottom, frame[1]);
    }
    EXPECT_EQ(top, 32767);
    EXPECT_EQ(bottom, -32768);

    EXPECT_EQ(SaturateSample(std::numeric_limits<double>::quiet_NaN()), 0);
    EXPECT_EQ(SaturateSample(1e300), 32767);
    EXPECT_EQ(SaturateSample(-1e300), -32768);
    EXPECT_EQ(SaturateSample(-2.9), -2);
}

// Records the dialog accepts whose design is not a usable filter pass the
// input through instead of filling the samples with garbage: a band as wide
// as half the rate (its poles leave the unit circle), cut-offs above half the
// rate, no ripple, an unknown band (gain 0), an absurd order.
TEST(FilterCascade, UnusableDesignsPassTheInputThrough)
{
    const DigitalFilterParams cases[] = {
        Record(kFilterTypeButterworth, kFilterBandBandPass, 4, 2.0f, 100, 22150),
        Record(kFilterTypeChebyshev, kFilterBandBandPass, 3, 1.0f, 1000, 23050),
        Record(kFilterTypeButterworth, kFilterBandBandPass, 5, 1.0f, 22049, 44099),
        Record(kFilterTypeChebyshev, kFilterBandLowPass, 4, 0.0f),
        Record(kFilterTypeButterworth, 9, 4),
        Record(kFilterTypeButterworth, kFilterBandLowPass, 1 << 30),
    };
    for (const DigitalFilterParams& p : cases) {
        SCOPED_TRACE(testing::Message() << "band " << p.band << " cut-offs " << p.lowCut << " " << p.highCut);
        DigitalFilter filter(p, 2, kRate);
        EXPECT_EQ(filter.SectionCount(), 0);
        for (int i = 0; i < 3000; ++i) {
            std::int16_t frame[2] = {static_cast<std::int16_t>(i * 7), static_cast<std::int16_t>(-i)};
            const std::int16_t in0 = frame[0], in1 = frame[1];
            filter.FilterShorts(frame);
            ASSERT_EQ(frame[0], in0);
            ASSERT_EQ(frame[1], in1);
        }
    }
}

// Every cut-off the dialog accepts (1 .. rate - 1) gives samples, never
// undefined conversions (UBSan watches the float-to-int conversions).
TEST(FilterCascade, AnyAcceptedCutoffGivesDefinedSamples)
{
    for (int type : {kFilterTypeButterworth, kFilterTypeChebyshev}) {
        for (int band : {kFilterBandHighPass, kFilterBandLowPass, kFilterBandBandPass}) {
            for (int cut : {1, 11025, 22049, 22050, 22051, 30000, 44099}) {
                const int low = band == kFilterBandBandPass ? std::min(cut, 44098) : cut;
                const int high = band == kFilterBandBandPass ? 44099 : cut;
                DigitalFilter filter(Record(type, band, 5, 1.0f, low, high), 2, kRate);
                std::int16_t frame[2] = {0, 0};
                for (int i = 0; i < 2000; ++i) {
                    frame[0] = static_cast<std::int16_t>(i % 2 ? 30000 : -30000);
                    frame[1] = static_cast<std::int16_t>(i % 3 ? 100 : -20000);
                    filter.FilterShorts(frame);
                }
                float floats[2] = {1.0f, -1.0f};
                filter.FilterFloats(floats);
            }
        }
    }
}

// The block entry, alone and with a second filter fused behind it, gives
// bit for bit the samples of the frame-by-frame cascade (Run, then the
// 16-bit truncation), for every type and band, odd and even orders (first-
// and second-order sections), cascades longer than the unrolled ones, blocks
// of every length and loud input that saturates.
TEST(FilterCascade, BlocksAndFusedPairsMatchFrameByFrame)
{
    std::mt19937 random(9);
    std::normal_distribution<double> noise(0.0, 3000.0);
    std::vector<std::int16_t> input(2 * 6000);
    for (std::size_t i = 0; i < input.size(); ++i) {
        const double loud = (i / 2) % 1500 < 100 ? 40000.0 * ((i / 2) % 7 < 3 ? 1 : -1) : 0.0;
        input[i] = static_cast<std::int16_t>(std::clamp(noise(random) + loud, -32768.0, 32767.0));
    }
    // The frame-by-frame cascade of one filter over samples in place.
    const auto byFrame = [](DigitalFilter& f, std::vector<std::int16_t>& samples) {
        for (std::size_t i = 0; i < samples.size(); i += 2) {
            double v[2] = {static_cast<double>(samples[i]), static_cast<double>(samples[i + 1])};
            f.Run(v);
            samples[i] = SaturateSample(v[0]);
            samples[i + 1] = SaturateSample(v[1]);
        }
    };
    struct Case {
        DigitalFilterParams first;
        DigitalFilterParams second;
        unsigned rate;
    } cases[] = {
        {Record(kFilterTypeButterworth, kFilterBandHighPass, 5), Record(kFilterTypeButterworth, kFilterBandHighPass, 4, 2.0f, 5000), 44100},
        {Record(kFilterTypeChebyshev, kFilterBandBandPass, 3, 1.0f), Record(kFilterTypeButterworth, kFilterBandLowPass, 1), 44100},
        {Record(kFilterTypeButterworth, kFilterBandBandPass, 7, 2.0f, 20000, 90000), Record(kFilterTypeChebyshev, kFilterBandHighPass, 9, 0.5f, 30000), 500000},
        {Record(kFilterTypeChebyshev, kFilterBandLowPass, 16, 1.0f, 2000, 60000), Record(kFilterTypeButterworth, kFilterBandHighPass, 2, 2.0f, 1000), 192000},
        {Record(kFilterTypeButterworth, 9, 4), Record(kFilterTypeButterworth, kFilterBandHighPass, 6), 44100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "orders " << c.first.order << " and " << c.second.order << " at " << c.rate);
        DigitalFilter refFirst(c.first, 2, c.rate), refSecond(c.second, 2, c.rate);
        DigitalFilter alone(c.first, 2, c.rate), fusedFirst(c.first, 2, c.rate), fusedSecond(c.second, 2, c.rate);
        std::vector<std::int16_t> expectedOne = input, expectedTwo = input;
        byFrame(refFirst, expectedOne);
        expectedTwo = expectedOne;
        byFrame(refSecond, expectedTwo);
        std::vector<std::int16_t> one = input, two = input;
        // Blocks of changing lengths, 1 frame and more than a chunk among them.
        std::size_t frame = 0;
        for (std::size_t length = 1; frame < input.size() / 2; length = length * 3 + 1) {
            const std::size_t count = std::min(length % 700 + 1, input.size() / 2 - frame);
            alone.FilterShorts(one.data() + 2 * frame, count);
            fusedFirst.FilterShorts(two.data() + 2 * frame, count, &fusedSecond);
            frame += count;
        }
        EXPECT_EQ(one, expectedOne);
        EXPECT_EQ(two, expectedTwo);
    }
}

TEST(FilterCascade, FloatFramesMatchDoubleFrames)
{
    const DigitalFilterParams p = Record(kFilterTypeButterworth, kFilterBandHighPass, 5);
    DigitalFilter a(p, 1, kRate), b(p, 1, kRate);
    for (int i = 0; i < 100; ++i) {
        float f = static_cast<float>(i % 10);
        double d = f;
        a.FilterFloats(&f);
        b.Run(&d);
        EXPECT_EQ(f, static_cast<float>(d));
    }
}

TEST(Smoother, FollowsTheTruncatedMagnitude)
{
    // s <- (1 - a) s + a |trunc x|; a negative second constant serves both selectors.
    iirf smoother(0.5f, 2, 10.0f, -1.0f);
    const float in[2] = {-3.7f, 4.2f};
    float out[2];
    smoother.Run(in, out, 1);
    EXPECT_FLOAT_EQ(out[0], 6.5f);
    EXPECT_FLOAT_EQ(out[1], 7.0f);
    smoother.Run(in, out, 0);
    EXPECT_FLOAT_EQ(out[0], 4.75f);
    EXPECT_FLOAT_EQ(out[1], 5.5f);

    iirf twoSpeeds(0.0f, 1, 8.0f, 1.0f);
    const float x = 100.9f;
    float y;
    twoSpeeds.Run(&x, &y, 0);
    EXPECT_FLOAT_EQ(y, 8.0f);   // constant 0 holds the state
    twoSpeeds.Run(&x, &y, 1);
    EXPECT_FLOAT_EQ(y, 100.0f); // constant 1 follows the input at once
    const float nan = std::numeric_limits<float>::quiet_NaN();
    twoSpeeds.Run(&nan, &y, 1);
    EXPECT_FLOAT_EQ(y, 0.0f);
}

// The magnitudes of a run of inputs, in vectors, are each input's own, bit
// for bit, squared first or not: fractions, negatives, both sides of 2^23,
// squares beyond 2^31, infinities and not-a-number, in every lane.
TEST(Smoother, MagnitudesOfARunAreEachInputsOwn)
{
    const float inf = std::numeric_limits<float>::infinity();
    std::vector<float> inputs = {0.0f, -0.0f, 0.5f, -0.99f, 1.0f, -3.7f, 4.2f, 8388607.5f, -8388607.5f, 8388608.0f,
                                 8388609.0f, 65535.0f, -65535.0f, 46341.0f, 3e38f, inf, -inf,
                                 std::numeric_limits<float>::quiet_NaN(), 1e-45f};
    std::mt19937 random(4);
    std::uniform_int_distribution<std::uint32_t> bits;
    for (int i = 0; i < 4000; ++i) {
        const std::uint32_t b = bits(random);
        float v;
        std::memcpy(&v, &b, sizeof v);
        inputs.push_back(v);
    }
    const auto bitsOf = [](float v) {
        std::uint32_t b;
        std::memcpy(&b, &v, sizeof b);
        return b;
    };
    for (const bool square : {false, true}) {
        // Each input once at every lane position, and a tail shorter than a vector.
        for (std::size_t offset = 0; offset < 4; ++offset) {
            std::vector<float> run(inputs.begin() + static_cast<std::ptrdiff_t>(offset), inputs.end());
            iirf::Magnitudes(run.data(), run.size(), square);
            for (std::size_t i = 0; i < run.size(); ++i) {
                const float x = inputs[i + offset];
                ASSERT_EQ(bitsOf(run[i]), bitsOf(iirf::Magnitude(square ? x * x : x))) << x << " squared " << square;
            }
        }
    }
}

} // namespace
