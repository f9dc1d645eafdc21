// Detection results held bit for bit: for each sample rate and trigger mode
// (and a few settings that take other roads through the filters and the
// trigger), a recording read directly from a WAV file is run through
// detection, and the clicks posted (start, length, header bytes, samples),
// the histogram reports and the background levels are hashed. The stored
// hashes were made by the straightforward per-frame code (those with a note
// were taken over where a mended fault changed the clicks); any change to the
// filters, the smoothers, the histograms or the trigger that alters one bit
// of what is posted shows here. The same runs with the settings pages
// applied all along give the same results.
#include "test_detection_support.h"

#include "acquisition/windows/ClickLengthPageFields.h"
#include "acquisition/windows/FirstLevelPageFields.h"
#include "acquisition/windows/ForwardVetoPageFields.h"
#include "acquisition/windows/HydrophonePageFields.h"
#include "acquisition/windows/OverloadVetoPageFields.h"
#include "acquisition/windows/SecondLevelPageFields.h"
#include "model/Histo.h"
#include "tests/support/Fnv.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <string>

namespace dettest {
namespace {

std::uint64_t ClicksHash(const std::vector<SeenClick>& clicks)
{
    Fnv fnv;
    for (const SeenClick& c : clicks) {
        fnv.Value(c.start);
        fnv.Value(c.samples);
        fnv.Bytes(c.header.data(), c.header.size());
        fnv.Bytes(c.wave.data(), c.wave.size() * sizeof c.wave[0]);
    }
    return fnv.Hash();
}

std::uint64_t HistogramsHash(const std::vector<std::unique_ptr<HistogramReport>>& reports)
{
    Fnv fnv;
    for (const auto& report : reports) {
        fnv.Value(report->count);
        for (int ch = 0; ch < report->count; ++ch) {
            const Histo& h = *report->histo[ch];
            fnv.Value(h.GetNBins());
            fnv.Bytes(h.GetBins(), (static_cast<std::size_t>(h.GetNBins()) + 2) * sizeof(float));
            fnv.Value(h.GetMaxCount());
        }
    }
    return fnv.Hash();
}

// The background levels and the veto's posts.
std::uint64_t LevelsHash(const DetectionMainWindow& main)
{
    Fnv fnv;
    for (const auto& [since, level] : main.levels) {
        fnv.Value(since);
        fnv.Value(static_cast<std::int64_t>(level));
    }
    for (const plat::LParam veto : main.vetoes)
        fnv.Value(static_cast<std::int64_t>(veto));
    return fnv.Hash();
}

// What a case changes from the built-in settings.
enum class Variant { BuiltIn, TrueDb, RawData, Veto, TrueDbRawData, FixedThresholds, Preparing };

struct GoldenCase {
    std::uint32_t rate;
    std::uint32_t mode;
    Variant variant;
    std::size_t clicks;
    std::size_t reports;
    std::uint64_t clicksHash;
    std::uint64_t histogramsHash;
    std::uint64_t levelsHash;   // background levels and veto posts
};

void Apply(Variant variant)
{
    switch (variant) {
    case Variant::BuiltIn:
        break;
    case Variant::TrueDb:
        g_ThresholdParams.flags = static_cast<std::uint16_t>(g_ThresholdParams.flags | 4);
        break;
    case Variant::RawData:
        g_InputDeviceParams.keepRawData = 1;
        break;
    case Variant::Veto:
        g_TriggerParams.overloadVetoOn = 1;
        // Only the loud clicks reach the veto level.
        g_ThresholdParams.vetoSd = 500.0f;
        g_TriggerParams.overloadVetoTime = 0.01f;
        break;
    case Variant::TrueDbRawData:
        Apply(Variant::TrueDb);
        Apply(Variant::RawData);
        break;
    case Variant::FixedThresholds:
        // ON and OFF as set, the veto level following the background.
        g_ThresholdParams.flags = 2;
        g_TriggerParams.onThreshold = 1500;
        g_TriggerParams.offThreshold = 600;
        break;
    case Variant::Preparing:
        // An older file format: half a second of preparing before the section.
        g_ClickFileHeader.formatVersion = 4;
        break;
    }
}

// 2.3 s of noise with clicks of changing size and delay every 23 ms, some
// loud enough to reach full scale: two reports of the histograms.
Recording GoldenRecording(std::uint32_t rate)
{
    const auto frames = static_cast<std::uint32_t>(2.3 * rate);
    std::vector<SynthClick> clicks;
    const std::int32_t delays[] = {0, 5, -9, 14, -2, 11, -16, 3};
    for (std::uint32_t i = 0; (i + 1) * rate / 43 + 200 < frames; ++i)
        clicks.push_back({(i + 1) * rate / 43 + 13 * (i % 7), delays[i % 8] * static_cast<std::int32_t>(rate / 44100 + 1)});
    Recording quiet = Synthesize(rate, frames, clicks, 40.0, 2500.0, 11);
    const Recording loud = Synthesize(rate, frames, clicks, 0.0, 40000.0, 11);
    // Every fifth click loud (clipped at full scale), the rest as they are.
    for (std::size_t i = 0; i < clicks.size(); i += 5)
        for (std::uint32_t k = 0; k < 80 && clicks[i].frame + k < frames; ++k)
            for (int ch = 0; ch < 2; ++ch) {
                const std::size_t at = 2 * std::size_t{clicks[i].frame + k} + ch;
                quiet[at] = static_cast<std::int16_t>(std::clamp(quiet[at] + loud[at], -32768, 32767));
            }
    return quiet;
}

// The hashes of the code as it stood; printed by a failing case so that a
// deliberate change of results can be taken over.
const GoldenCase kCases[] = {
    {44100, 1, Variant::BuiltIn, 94, 2, 0xc918a4e99dc25d26ull, 0xe83fc8572e224a5aull, 0x6c7706505c713a26ull},
    {44100, 2, Variant::BuiltIn, 94, 2, 0x4fae365a9ed7cc4full, 0xbf961c3f1497793dull, 0x4cbe83d7b6301a6cull},
    {192000, 1, Variant::BuiltIn, 94, 2, 0xcefbdd694fdbb20bull, 0xacd07affd91e348eull, 0x621b95de19f66ccaull},
    {192000, 2, Variant::BuiltIn, 94, 2, 0x3da42ff992d330d6ull, 0xd1edef8edd09694bull, 0x09808f0d85789a69ull},
    // Delays beyond the end count: each click is one record since a click waits for the other hydrophone.
    {500000, 1, Variant::BuiltIn, 98, 2, 0x4832a344c661b83full, 0xa40880a43195da23ull, 0x15c3cb8b45c469beull},
    // A separation Start refuses here (2 ms, 1000 frames): one record a click, none beyond the Max Length.
    {500000, 2, Variant::BuiltIn, 98, 2, 0xc83b76698eea6318ull, 0xa0a2dd93fabf459cull, 0x8cbd599a764f1500ull},
    {192000, 1, Variant::TrueDb, 95, 2, 0x22e9478794c3055eull, 0x1ec04926efb3ecc2ull, 0xb3958583094d026aull},
    {44100, 2, Variant::TrueDb, 19, 2, 0x61426686335d37b5ull, 0xce5c2af1f67acc39ull, 0x35902870496dbbd4ull},
    {44100, 1, Variant::RawData, 94, 2, 0x7c15b7ca3860afa6ull, 0xe83fc8572e224a5aull, 0x6c7706505c713a26ull},
    {192000, 2, Variant::RawData, 94, 2, 0x64beb512361ef34cull, 0x8d021091e599f97full, 0x09808f0d85789a69ull},
    {44100, 1, Variant::Veto, 75, 2, 0xa07796d3a2640e6full, 0xe83fc8572e224a5aull, 0x2ca8ac058ea77e33ull},
    {500000, 2, Variant::Veto, 110, 2, 0x6b5192878dafe0bcull, 0x50869876e53f25caull, 0x278298a429ce092cull},
    {192000, 1, Variant::Veto, 75, 2, 0xa93b790bffb75913ull, 0xacd07affd91e348eull, 0x66a957ad8c33d9d2ull},
    {44100, 1, Variant::TrueDbRawData, 90, 2, 0xfcdce2dbc36c2afbull, 0xf39f8819652f1af2ull, 0xe6618c19044a0539ull},
    // Two clicks heard only on channel 0 hold channel 1's earlier sound, their start the pre-trigger frames
    // after their first frame.
    {192000, 2, Variant::TrueDbRawData, 93, 2, 0x4abce16120b5dc1bull, 0xa77de1be79a47c27ull, 0x3cfd88267d8efd29ull},
    {44100, 2, Variant::FixedThresholds, 94, 2, 0x1fa26abf1144e4b0ull, 0xbf961c3f1497793dull, 0x4cbe83d7b6301a6cull},
    {500000, 1, Variant::FixedThresholds, 98, 2, 0xddeb9233d4b1c705ull, 0xa40880a43195da23ull, 0x15c3cb8b45c469beull},
    {192000, 1, Variant::Preparing, 73, 2, 0x89fddd43c56f91adull, 0xacd07affd91e348eull, 0x360cd555fdeca1a8ull},
    {44100, 2, Variant::Preparing, 73, 2, 0xa8838865b9a303beull, 0xbf961c3f1497793dull, 0x701ac4f5f8f1e600ull},
};

// Runs the case's recording through detection with its settings into
// `main`, and checks what was posted against the stored hashes. Returns
// TriggerParams as the run left them; every block is back to its defaults.
TriggerParams DetectAndCheck(const GoldenCase& expected, DetectionMainWindow& main)
{
    ResetDetectionSettings();
    g_InputDeviceParams.triggerMethod = expected.mode;
    Apply(expected.variant);

    DetectInWavFile(GoldenRecording(expected.rate), expected.rate, main);
    const TriggerParams left = LockedCopy(g_TriggerParams);
    ResetDetectionSettings();

    const GoldenCase seen{expected.rate, expected.mode, expected.variant, main.clicks.size(), main.histograms.size(),
                          ClicksHash(main.clicks), HistogramsHash(main.histograms), LevelsHash(main)};
    char line[200];
    std::snprintf(line, sizeof line, "{%u, %u, Variant::?, %zu, %zu, 0x%016llxull, 0x%016llxull, 0x%016llxull},",
                  seen.rate, seen.mode, seen.clicks, seen.reports, static_cast<unsigned long long>(seen.clicksHash),
                  static_cast<unsigned long long>(seen.histogramsHash),
                  static_cast<unsigned long long>(seen.levelsHash));
    EXPECT_EQ(seen.clicks, expected.clicks) << line;
    EXPECT_EQ(seen.reports, expected.reports) << line;
    EXPECT_EQ(seen.clicksHash, expected.clicksHash) << line;
    EXPECT_EQ(seen.histogramsHash, expected.histogramsHash) << line;
    EXPECT_EQ(seen.levelsHash, expected.levelsHash) << line;
    return left;
}

class DetectionGoldenTest : public ::testing::TestWithParam<GoldenCase> {};

TEST_P(DetectionGoldenTest, PostsExactlyWhatTheStoredHashesHold)
{
    DetectionMainWindow main;
    DetectAndCheck(GetParam(), main);
}

std::string CaseName(const ::testing::TestParamInfo<GoldenCase>& info)
{
    static const char* const variants[] = {"BuiltIn",       "TrueDb",          "RawData",  "Veto",
                                           "TrueDbRawData", "FixedThresholds", "Preparing"};
    return std::to_string(info.param.rate) + "Hz_Mode" + std::to_string(info.param.mode) + "_" +
           variants[static_cast<int>(info.param.variant)];
}

INSTANTIATE_TEST_SUITE_P(RatesAndModes, DetectionGoldenTest, ::testing::ValuesIn(kCases), CaseName);

// The main window with the detection settings sheet open: before every
// message it takes, the six pages that store TriggerParams are applied as
// they were shown with the first message, with the run's settings (fields
// untouched).
class MainWindowApplyingPages : public DetectionMainWindow {
public:
    plat::LResult handleMessage(std::uint32_t id, plat::WParam wParam, plat::LParam lParam) override
    {
        if (!shown_) {
            shown_ = true;
            firstLevel_ = ShowFirstLevel(CurrentFirstLevel());
            secondLevel_ = ShowSecondLevel(CurrentSecondLevel());
            clickLength_ = ShowClickLength(g_TriggerParams);
            forwardVeto_ = ShowForwardVeto(g_TriggerParams);
            hydrophone_ = ShowHydrophone(CurrentHydrophone(g_OfflineAnalysisParams));
            overloadVeto_ = ShowOverloadVeto(CurrentOverloadVeto());
        }
        const PageResult results[] = {StoreFirstLevel(firstLevel_),   StoreSecondLevel(secondLevel_),
                                      StoreClickLength(clickLength_), StoreForwardVeto(forwardVeto_),
                                      StoreHydrophone(hydrophone_, g_OfflineAnalysisParams),
                                      StoreOverloadVeto(overloadVeto_)};
        for (const PageResult& refusal : results)
            refused += refusal.has_value();
        ++applied;
        return DetectionMainWindow::handleMessage(id, wParam, lParam);
    }

    int applied = 0;
    int refused = 0;

private:
    bool shown_ = false;
    PageInput firstLevel_, secondLevel_, clickLength_, forwardVeto_, hydrophone_, overloadVeto_;
};

// Under ThreadSanitizer this is the check that the pages and the
// detector share the settings blocks without a race: the detector copies
// them under the settings lock and writes none of them, the pages write
// them back under it. The run's results are those of the run without the
// pages, and the thresholds left in the settings are the last report's.
class PagesDuringARunTest : public ::testing::TestWithParam<GoldenCase> {};

TEST_P(PagesDuringARunTest, ChangeNothingAndLeaveTheLastReportsThresholds)
{
    MainWindowApplyingPages main;
    const TriggerParams stored = DetectAndCheck(GetParam(), main);
    EXPECT_GT(main.applied, 20);
    EXPECT_EQ(main.refused, 0);
    ASSERT_FALSE(main.histograms.empty());
    const HistogramReport& last = *main.histograms.back();
    ASSERT_TRUE(last.thresholds && last.vetoLevel);
    EXPECT_EQ(+stored.onThreshold, +last.thresholds->on);
    EXPECT_EQ(+stored.offThreshold, +last.thresholds->off);
    EXPECT_EQ(+stored.overloadVetoLevel, +*last.vetoLevel);
}

// The cases at 44.1 kHz: every variant, quick enough under the sanitizer.
std::vector<GoldenCase> CasesAt44100()
{
    std::vector<GoldenCase> cases;
    std::copy_if(std::begin(kCases), std::end(kCases), std::back_inserter(cases),
                 [](const GoldenCase& c) { return c.rate == 44100; });
    return cases;
}

INSTANTIATE_TEST_SUITE_P(At44100, PagesDuringARunTest, ::testing::ValuesIn(CasesAt44100()), CaseName);

} // namespace
} // namespace dettest
