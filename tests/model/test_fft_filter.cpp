// Band stops on complex and real spectra, end rotation and the FFT filtering
// of whole clicks.
#include "model/FftBandStops.h"
#include "model/FftClickFilter.h"
#include "tests/model/test_fft_settings.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <set>
#include <vector>

namespace {

using fft_test::Bands;

// Indices of the complex values that a band-stop call cleared in a spectrum of ones.
std::set<int> ClearedBins(const AnalysisParams& p, int m)
{
    const int n = 1 << m;
    std::vector<float> spectrum(2 * static_cast<std::size_t>(n), 1.0f);
    EXPECT_EQ(ApplyBandStops(spectrum.data(), m, p), 0);
    std::set<int> cleared;
    for (int k = 0; k < n; ++k)
        if (spectrum[2 * k] == 0.0f && spectrum[2 * k + 1] == 0.0f)
            cleared.insert(k);
    return cleared;
}

std::set<int> Range(int first, int last)
{
    std::set<int> s;
    for (int k = first; k <= last; ++k)
        s.insert(k);
    return s;
}

std::set<int> Union(std::set<int> a, const std::set<int>& b)
{
    a.insert(b.begin(), b.end());
    return a;
}

TEST(FftBandStops, ComplexSpectrumRangesIncludeTheirEndBins)
{
    fft_test::SavedSettings settings; // 44100 Hz, scale 1
    struct Case {
        const char* what;
        AnalysisParams p;
        std::set<int> cleared;
    };
    const Case cases[] = {
        // 200 x 1024 / 44100 = 4.6: bins 0..4 and their partners 1019..1023.
        {"high pass 200", Bands(200, 0, 0, 0), Union(Range(0, 4), Range(1019, 1023))},
        // 1000 -> 23, 2000 -> 46.
        {"notch 1000-2000", Bands(0, 1000, 2000, 0), Union(Range(23, 46), Range(977, 1000))},
        {"notch with one limit 0", Bands(0, 0, 2000, 0), {}},
        {"inverted notch", Bands(0, 2000, 1000, 0), {}},
        // 10000 -> 232, through N/2 = 512 and partners down to 511.
        {"low pass 10000", Bands(0, 0, 0, 10000), Range(232, 791)},
        {"low pass above half the rate", Bands(0, 0, 0, 30000), {}},
        {"high pass above the rate", Bands(30000, 0, 0, 0), Range(0, 1023)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ClearedBins(c.p, 10), c.cleared);
    }
}

TEST(FftBandStops, FrequencyFieldsAreScaledByTheSampleRate)
{
    fft_test::SavedSettings settings;
    g_InputWaveFormat.samplesPerSec = 441000; // scale 10: a stored 20 is 200 Hz
    EXPECT_EQ(ClearedBins(Bands(20, 0, 0, 0), 10), Union(Range(0, 0), Range(1023, 1023)));
    std::vector<float> values(512, 1.0f);
    const AnalysisParams p = Bands(441, 0, 0, 0); // 4410 Hz is bin 10 of 1024 points
    ZeroFilterBands(values.data(), 512, &p);
    EXPECT_EQ(values[9], 0.0f);
    EXPECT_EQ(values[10], 1.0f);
}

TEST(FftBandStops, RealValuesUseHalfOpenRanges)
{
    fft_test::SavedSettings settings;
    struct Case {
        const char* what;
        AnalysisParams p;
        int firstKept, lastKept; // every value outside [firstKept, lastKept] cleared
        std::set<int> alsoCleared;
    };
    const Case cases[] = {
        {"high pass 200: bin 4, values 0..3", Bands(200, 0, 0, 0), 4, 511, {}},
        {"notch 1000-2000: values 23..45", Bands(0, 1000, 2000, 0), 0, 511, Range(23, 45)},
        {"notch 512-1024", Bands(0, 512, 1024, 0), 0, 511, Range(11, 22)},
        {"inverted notch", Bands(0, 2000, 1000, 0), 0, 511, {}},
        {"low pass above half the rate: the last value", Bands(0, 0, 0, 30000), 0, 510, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<float> values(512, 1.0f);
        ZeroFilterBands(values.data(), 512, &c.p);
        for (int k = 0; k < 512; ++k) {
            const bool cleared = k < c.firstKept || k > c.lastKept || c.alsoCleared.count(k);
            EXPECT_EQ(values[k], cleared ? 0.0f : 1.0f) << k;
        }
    }
    // Without a record: the current one (the offline copy while not detecting).
    g_OfflineAnalysisParams = Bands(200, 0, 0, 0);
    std::vector<float> values(512, 1.0f);
    ZeroFilterBands(values.data(), 512, nullptr);
    EXPECT_EQ(values[3], 0.0f);
    EXPECT_EQ(values[4], 1.0f);
}

TEST(FftClickFilter, RotateRemovesTheLineThroughTheEnds)
{
    std::vector<std::int16_t> click(2 * 21);
    for (int i = 0; i <= 20; ++i) {
        click[2 * i] = static_cast<std::int16_t>(-1000 + 100 * i); // -1000 .. 1000
        click[2 * i + 1] = static_cast<std::int16_t>(i == 10 ? 500 : 7);
    }
    RotateClickEnds(click.data(), 21);
    for (int i = 0; i <= 20; ++i) {
        EXPECT_EQ(click[2 * i], 0);
        EXPECT_EQ(click[2 * i + 1], i == 10 ? 493 : 0);
    }
    // Beyond 16 bits the result saturates.
    std::int16_t steep[6] = {-32768, 32767, 32767, -32768, -32768, 32767};
    RotateClickEnds(steep, 3);
    EXPECT_EQ(steep[2], 32767);
    EXPECT_EQ(steep[3], -32768);
    std::int16_t single[2] = {5, 6}; // a single pair has no line
    RotateClickEnds(single, 1);
    EXPECT_EQ(single[0], 5);
}

// Only the half spectrum goes back: bin 0 enters whole and the Nyquist bin
// not at all, so a constant 1000 over 50 pairs (padded to 64) returns as
// 1000 + its padded mean 781.25, i.e. t = 890 stored doubled.
TEST(FftClickFilter, HalfSpectrumDoublesBackToTheSignalPlusItsMean)
{
    fft_test::SavedSettings settings;
    g_OfflineAnalysisParams = Bands(0, 0, 0, 0);
    std::vector<std::int16_t> click(2 * 50, 1000);
    EXPECT_EQ(FilterClickFft(click.data(), 50, kFilterDisplaySettings), 890);
    for (std::int16_t s : click)
        EXPECT_EQ(s, 1780);
}

TEST(FftClickFilter, SelectsTheRecordAndSaturatesTheDoubledSamples)
{
    fft_test::SavedSettings settings;
    g_OfflineAnalysisParams = Bands(0, 0, 0, 0);
    g_DetectionAnalysisParams = Bands(0, 0, 0, 0);
    g_DetectionAnalysisParams.rotateEnds = 1; // the detection copy rotates the ends first
    std::vector<std::int16_t> ramp(2 * 64);
    for (int i = 0; i < 64; ++i)
        ramp[2 * i] = ramp[2 * i + 1] = static_cast<std::int16_t>(100 * i);
    std::vector<std::int16_t> detection = ramp, display = ramp;
    EXPECT_EQ(FilterClickFft(detection.data(), 64, kFilterDetectionSettings), 0);
    EXPECT_EQ(detection, std::vector<std::int16_t>(2 * 64, 0));
    EXPECT_GT(FilterClickFft(display.data(), 64, kFilterDisplaySettings), 0);
    std::vector<std::int16_t> given = ramp;
    EXPECT_EQ(FilterClickFft(given.data(), 64, g_DetectionAnalysisParams), 0); // a record given directly

    // A full-scale click: t reaches about 3/4 of full scale, 2t saturates.
    std::vector<std::int16_t> loud(2 * 50, 32767);
    const int peak = FilterClickFft(loud.data(), 50, kFilterDisplaySettings);
    EXPECT_GT(2 * peak, 32767);
    for (std::int16_t s : loud)
        EXPECT_EQ(s, 32767);
}

TEST(FftClickFilter, HighPassRemovesAnOffset)
{
    fft_test::SavedSettings settings;
    g_OfflineAnalysisParams = Bands(2000, 0, 0, 0);
    // 5 kHz tone on an offset of 3000, 256 pairs: the offset goes, the tone stays.
    std::vector<std::int16_t> click(2 * 256);
    for (int i = 0; i < 256; ++i)
        click[2 * i] = click[2 * i + 1] =
            static_cast<std::int16_t>(3000 + 4000 * std::sin(2 * 3.14159265358979 * 5000 * i / 44100.0));
    FilterClickFft(click.data(), 256, kFilterDisplaySettings);
    double mean = 0.0, power = 0.0;
    for (int i = 64; i < 192; ++i) {
        mean += click[2 * i];
        power += static_cast<double>(click[2 * i]) * click[2 * i];
    }
    mean /= 128;
    EXPECT_NEAR(mean, 0.0, 150.0);
    EXPECT_NEAR(std::sqrt(power / 128), 4000 / std::sqrt(2.0), 300.0);
}

} // namespace
