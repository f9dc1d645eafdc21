// The delay between the channels by cross-correlation of their half spectra.
#include "model/Fft.h"
#include "model/FftDelay.h"
#include "tests/model/test_fft_settings.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <cstdint>
#include <utility>
#include <vector>

namespace {

constexpr int kM = 8, kN = 256;

// A click of 40 samples (a decaying 6 kHz tone) starting at the given sample.
std::vector<float> Click(int start, float scale = 1.0f)
{
    std::vector<float> x(kN, 0.0f);
    for (int i = 0; i < 40; ++i)
        x[static_cast<std::size_t>(start + i)] =
            scale * 1000.0f * std::exp(-i / 12.0f) * std::sin(2.0f * 3.14159265f * 6000.0f * i / 44100.0f + 0.3f);
    return x;
}

// The half spectrum of a real signal in N complex values, the upper half zero.
std::vector<float> Spectrum(std::vector<float> x)
{
    std::vector<float> spectrum(2 * kN, 0.0f);
    RealFft(x.data(), spectrum.data(), kM);
    return spectrum;
}

struct Delay {
    int samples;
    float peak, offset;
};

Delay Measure(const std::vector<float>& channel0, const std::vector<float>& channel1)
{
    const std::vector<float> a = Spectrum(channel0);
    std::vector<float> b = Spectrum(channel1);
    const std::vector<float> aBefore = a;
    Delay d{};
    d.samples = CrossCorrelationDelay(a.data(), b.data(), kM, &d.peak, &d.offset);
    EXPECT_EQ(a, aBefore);
    return d;
}

TEST(Delay, WholeSampleDelaysAndTheirSign)
{
    fft_test::SavedSettings settings;
    struct Case {
        int start0, start1, delay;
    };
    const Case cases[] = {{100, 103, 3}, {103, 100, -3}, {100, 100, 0}, {60, 110, 50}, {110, 60, -50}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.delay);
        const Delay d = Measure(Click(c.start0), Click(c.start1, 0.5f));
        EXPECT_EQ(d.samples, c.delay);
        EXPECT_NEAR(d.offset, 0.0f, 0.05f);
        EXPECT_NEAR(d.peak, 1.0f, 0.05f);
    }
    // Optional outputs may be left out.
    const std::vector<float> a = Spectrum(Click(100));
    std::vector<float> b = Spectrum(Click(104));
    EXPECT_EQ(CrossCorrelationDelay(a.data(), b.data(), kM, nullptr, nullptr), 4);
}

// A lag limit keeps the delay within it: a peak inside is found exactly as
// without the limit; a stronger correlation beyond it gives the best lag
// inside.
TEST(Delay, ALagLimitKeepsTheDelayWithinIt)
{
    fft_test::SavedSettings settings;
    struct Case {
        const char* what;
        int start0, start1;
        float faint;        // a second, fainter click on channel 1 at start0 + 5 (0: none)
        int limit;
        int delay;          // or beyond the limit: any lag within it
    };
    const Case cases[] = {
        {"inside", 100, 110, 0.0f, 20, 10},
        {"inside, negative", 110, 100, 0.0f, 20, -10},
        {"at the limit", 100, 120, 0.0f, 20, 20},
        {"beyond: the fainter inside", 60, 110, 0.3f, 20, 5},
        {"beyond, nothing but the tone's side lobes inside", 60, 110, 0.0f, 20, 99},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<float> one = Click(c.start1);
        if (c.faint > 0.0f) {
            const std::vector<float> faint = Click(c.start0 + 5, c.faint);
            for (int i = 0; i < kN; ++i)
                one[static_cast<std::size_t>(i)] += faint[static_cast<std::size_t>(i)];
        }
        const std::vector<float> a = Spectrum(Click(c.start0));
        std::vector<float> b = Spectrum(one), unlimited = b;
        Delay limited{}, free{};
        limited.samples = CrossCorrelationDelay(a.data(), b.data(), kM, &limited.peak, &limited.offset, c.limit);
        free.samples = CrossCorrelationDelay(a.data(), unlimited.data(), kM, &free.peak, &free.offset);
        if (std::abs(c.delay) <= c.limit) {
            EXPECT_EQ(limited.samples, c.delay);
        }
        EXPECT_LE(std::abs(limited.samples), c.limit);
        if (std::abs(free.samples) < c.limit) {
            EXPECT_EQ(limited.samples, free.samples);
            EXPECT_EQ(limited.peak, free.peak);
            EXPECT_EQ(limited.offset, free.offset);
        }
    }
}

// A silent channel has no peak: the delay is -N/2 and the normalised peak 0
// (not 0 / 0).
TEST(Delay, SilentChannelGivesNoPeak)
{
    fft_test::SavedSettings settings;
    for (const auto& [first, second] : {std::pair{Click(100), std::vector<float>(kN, 0.0f)},
                                        std::pair{std::vector<float>(kN, 0.0f), Click(100)},
                                        std::pair{std::vector<float>(kN, 0.0f), std::vector<float>(kN, 0.0f)}}) {
        const Delay d = Measure(first, second);
        EXPECT_EQ(d.samples, -kN / 2);
        EXPECT_EQ(d.peak, 0.0f);
        EXPECT_EQ(d.offset, 0.0f);
    }
}

// With "Re-calculate bearing" the lags from L - L cos(veto angle) upwards are
// removed, L the largest delay (2 ms at 44100 Hz: 88.2 samples).
TEST(Delay, VetoAngleLimitsThePositiveLags)
{
    fft_test::SavedSettings settings;
    struct Case {
        bool veto;
        int angle, delay;
        bool found;
    };
    const Case cases[] = {
        {false, 60, 50, true},
        {true, 60, 3, true},   // limit 44
        {true, 60, 50, false},
        {true, 0, 3, false},   // limit 0: every lag from 0 up
        {true, 0, -3, true},
        {true, 90, 50, true},  // limit 88
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "veto " << c.veto << " angle " << c.angle << " delay " << c.delay);
        g_TriggerParams.vetoRecalculatesBearing = c.veto ? 1 : 0;
        g_TriggerParams.vetoAngle = c.angle;
        const int start = c.delay >= 0 ? 60 : 110;
        const Delay d = Measure(Click(start), Click(start + c.delay));
        if (c.found)
            EXPECT_EQ(d.samples, c.delay);
        else
            EXPECT_LT(d.samples, 44);
    }
}

TEST(Delay, SubSampleOffsetFollowsAFractionalDelay)
{
    fft_test::SavedSettings settings;
    // Channel 1 is channel 0 moved by 3.4 samples (linear interpolation of a slow click).
    std::vector<float> first(kN, 0.0f), second(kN, 0.0f);
    const auto pulse = [](double t) { return t > 0 && t < 60 ? 1000.0 * std::sin(3.14159265 * t / 60) : 0.0; };
    for (int i = 0; i < kN; ++i) {
        first[static_cast<std::size_t>(i)] = static_cast<float>(pulse(i - 100.0));
        second[static_cast<std::size_t>(i)] = static_cast<float>(pulse(i - 103.4));
    }
    const Delay d = Measure(first, second);
    EXPECT_EQ(d.samples, 3);
    EXPECT_NEAR(d.offset, 0.4f, 0.1f);
}

} // namespace

namespace {

// The peak search as it was written first: every strict local maximum
// interpolated, the first largest positive one kept.
CorrelationPeak EveryMaximumInterpolated(const std::vector<float>& r)
{
    CorrelationPeak best;
    for (std::size_t i = 1; i + 1 < r.size(); ++i) {
        const float left = r[i - 1], centre = r[i], right = r[i + 1];
        if (!(centre > left && centre > right))
            continue;
        const float slope = (right - left) / 2.0f;
        const float curve = (right + left - 2.0f * centre) / 2.0f;
        const float d = curve != 0.0f ? -slope / (2.0f * curve) : 0.0f;
        const float value = curve * d * d + slope * d + centre;
        if (value > best.value)
            best = {static_cast<int>(i), value, d};
    }
    return best;
}

// The search that passes over maxima which cannot win finds the same peak,
// bit for bit, on noise of every scale, on curves whose maxima differ in
// their last bits, on sign changes and on flat or empty curves.
TEST(CorrelationPeak, PassingOverHopelessMaximaFindsTheSamePeak)
{
    std::uint32_t state = 12345;
    auto next = [&] {
        state = state * 1664525u + 1013904223u;
        return static_cast<float>(state >> 8) / static_cast<float>(1u << 24);
    };
    for (int trial = 0; trial < 2000; ++trial) {
        const std::size_t n = std::size_t{1} << (3 + trial % 10);
        std::vector<float> r(n);
        const float scale = std::ldexp(1.0f, trial % 40 - 20);
        for (std::size_t i = 0; i < n; ++i) {
            switch (trial % 5) {
            case 0: r[i] = scale * (next() - 0.5f); break;                        // noise about 0
            case 1: r[i] = scale * (1.0f + next() * 1e-6f); break;                // maxima a few bits apart
            case 2: r[i] = scale * std::sin(0.3f * static_cast<float>(i)) + scale * 0.01f * next(); break;
            case 3: r[i] = -scale * next(); break;                                // nothing positive
            default: r[i] = std::floor(next() * 4.0f) * scale; break;             // plateaus and ties
            }
        }
        const CorrelationPeak want = EveryMaximumInterpolated(r);
        const CorrelationPeak got = FindCorrelationPeak(r.data(), static_cast<int>(n));
        ASSERT_EQ(got.index, want.index) << "trial " << trial;
        ASSERT_EQ(std::memcmp(&got.value, &want.value, sizeof got.value), 0) << "trial " << trial;
        ASSERT_EQ(std::memcmp(&got.offset, &want.offset, sizeof got.offset), 0) << "trial " << trial;
    }
    EXPECT_EQ(FindCorrelationPeak(nullptr, 0).index, 0);
}

} // namespace
