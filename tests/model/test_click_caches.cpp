#include "test_click_support.h"

#include "model/FftClickFilter.h"

#include <cmath>

using namespace clicktest;

namespace {

// A click of n frames with a chirp on both channels, so that each part of it has its own spectrum.
std::unique_ptr<OldClick> ChirpClick(std::uint16_t n)
{
    std::vector<std::int16_t> ring(std::size_t{2} * n);
    for (std::size_t i = 0; i < n; ++i) {
        double phase = 0.002 * static_cast<double>(i * i);
        ring[2 * i] = static_cast<std::int16_t>(8000 * std::sin(phase) + 50 * static_cast<double>(i % 7));
        ring[2 * i + 1] = static_cast<std::int16_t>(6000 * std::cos(1.3 * phase));
    }
    NewClick open;
    open.Set(ring.data(), 100);
    return open.MakeOldClick(ring.data(), static_cast<std::uint32_t>(ring.size()), n, 3, 1);
}

std::vector<std::int16_t> Filtered(OldClick& click)
{
    const std::int16_t* wave = click.GetFilteredWave(&g_OfflineAnalysisParams);
    return {wave, wave + 2 * click.HeaderSet(1).Samples};
}

// What filtering the click's samples now gives, made from scratch.
std::vector<std::int16_t> FilteredNow(OldClick& click)
{
    const std::int16_t* wave = click.GetWave();
    std::vector<std::int16_t> copy(wave, wave + 2 * click.HeaderSet(1).Samples);
    FilterClickFft(copy.data(), static_cast<int>(copy.size() / 2), kFilterDisplaySettings);
    return copy;
}

std::vector<float> FreshPower(std::uint16_t n, int window, int length, const ClickRanges* ranges)
{
    return *ChirpClick(n)->CopyPowerSpectrum(window, length, nullptr, ranges);
}

} // namespace

TEST(ClickCaches, FilteredWavesFollowNewSettingsInEveryClick)
{
    AnalysisParams saved = g_OfflineAnalysisParams;
    auto a = ChirpClick(128);
    auto b = ChirpClick(128);
    g_OfflineAnalysisParams.highPass = 200;
    std::vector<std::int16_t> oldB = Filtered(*b);
    Filtered(*a);

    g_OfflineAnalysisParams.highPass = 4000;
    EXPECT_EQ(Filtered(*a), FilteredNow(*a));
    // b was filtered with the old settings; a's call already took the new
    // ones as the last used, and b must not hand back its stale waveform.
    std::vector<std::int16_t> newB = Filtered(*b);
    EXPECT_EQ(newB, FilteredNow(*b));
    EXPECT_NE(newB, oldB);
    // Unchanged settings keep the cache.
    EXPECT_EQ(b->GetFilteredWave(&g_OfflineAnalysisParams), b->GetFilteredWave(&g_OfflineAnalysisParams));
    g_OfflineAnalysisParams = saved;
}

TEST(ClickCaches, SpectraAreKeptPerWindowLengthAndRanges)
{
    const std::uint16_t n = 128;
    const ClickRanges late{{60, 60}, {100, 100}};
    const ClickRanges early{{0, 0}, {40, 40}};
    auto click = ChirpClick(n);

    int length = 0;
    std::vector<float> ranged = *click->CopyPowerSpectrum(0, 64, &length, &late);
    EXPECT_EQ(length, 32);
    EXPECT_EQ(ranged, FreshPower(n, 2, 64, &late));   // ranges take the Hanning window
    // After a ranged call, an unranged one with the same window and length
    // and a ranged one over other frames each get their own spectrum.
    EXPECT_EQ(*click->GetPowerSpectrum(2, 64), FreshPower(n, 2, 64, nullptr));
    EXPECT_NE(*click->GetPowerSpectrum(2, 64), ranged);
    EXPECT_EQ(*click->GetPowerSpectrum(0, 64, nullptr, &early), FreshPower(n, 2, 64, &early));
    EXPECT_EQ(*click->GetPowerSpectrum(0, 64, nullptr, &late), ranged);

    const ClickFfts* kept = click->GetFfts(1, 0, &length);
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(length, click->FftLength());
    EXPECT_EQ(click->GetFfts(1, 0), kept);   // the same arrays while nothing changes
    EXPECT_EQ(kept->channel[0].size(), static_cast<std::size_t>(length));
    for (std::size_t k = static_cast<std::size_t>(length) / 2; k < kept->channel[0].size(); ++k)
        ASSERT_EQ(kept->channel[0][k].Norm(), 0.0f) << k;   // the upper half stays zero
    std::optional<ClickFfts> copy = click->CopyFfts(4, 256);
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->channel[1].size(), 256u);
}

TEST(ClickCaches, NoSpectraWithoutSamples)
{
    std::unique_ptr<OldClick> click(OldClick::OldClickFromFile(0));
    click->HeaderSet(1).Samples = 10;
    EXPECT_EQ(click->GetFfts(0, 64), nullptr);
    EXPECT_EQ(click->GetPowerSpectrum(0, 64), nullptr);
    EXPECT_EQ(click->GetFilteredWave(), nullptr);
}
