// A click file of two interleaved click trains for the off-line train
// identification: train A (a 5 kHz burst at 60 degrees, a click every half
// second, its first click labelled into event 1 as the start click, and an
// echo 12 ms after every other click from the first on) and train B (a 13 kHz burst at 120
// degrees, a quarter of a second after each click of A, one of its clicks
// labelled into event 2). Every section of the file holds the same clicks
// with the same numbers.
#pragma once
#include "BurstFrames.h"
#include "model/ClickFileRecords.h"
#include "model/ClickFileStream.h"
#include "model/SettingsBlocks.h"
#include "model/SettingsRecord.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <vector>

namespace twotrains {

enum class Role { Start, TrainA, EchoA, TrainB, OtherEvent };

struct Planned {
    std::uint32_t start;   // samples into the section
    Role role;
    double bearing;        // degrees
    double cycles;         // per 100 samples
    double peak;
};

inline constexpr std::uint32_t kRate = 44100;
inline constexpr std::uint16_t kTrainEvent = 1;
inline constexpr std::uint16_t kOtherEvent = 2;
inline constexpr int kFrames = 400;
inline constexpr std::uint32_t kSectionSamples = 8 * kRate;
inline constexpr std::uint32_t kSectionMask = 0x2A807B;

// The clicks of a section in time order; click k is numbered k + 1.
inline std::vector<Planned> Plan()
{
    std::vector<Planned> plan;
    const auto at = [](double seconds) { return static_cast<std::uint32_t>(std::lround(seconds * kRate)); };
    for (int k = 0; k < 10; ++k) {
        const double a = 1.0 + 0.5 * k;
        const double wobble = (k % 3 - 1) * 0.5;
        plan.push_back({at(a), k == 0 ? Role::Start : Role::TrainA, 60.0 + wobble, 12.0 + 0.2 * (k % 3), 8000});
        if (k % 2 == 0)
            plan.push_back({at(a + 0.012), Role::EchoA, 67.0, 12.0 + 0.2 * (k % 3), 4000});
        plan.push_back({at(a + 0.25), k == 4 ? Role::OtherEvent : Role::TrainB, 120.0 - wobble, 30.0, 6000});
    }
    std::sort(plan.begin(), plan.end(), [](const Planned& x, const Planned& y) { return x.start < y.start; });
    return plan;
}

inline bool InTrainA(Role role)
{
    return role == Role::Start || role == Role::TrainA || role == Role::EchoA;
}

// The stored header of a planned click: its delay gives its bearing, the
// labelled ones carry their event's number and colour.
inline ClickHeader HeaderOf(const Planned& click, std::uint16_t number)
{
    ClickHeader header;
    header.ClickNumber = number;
    header.StartSample = click.start;
    header.Samples = kFrames;
    header.Peak0 = header.Peak1 = static_cast<std::int16_t>(click.peak);
    header.Triggers = 3;
    const double maxDelay = g_OfflineAnalysisParams.maxDelayMs * 0.001 * kRate;
    header.Delay = static_cast<std::int16_t>(std::lround(std::cos(click.bearing * M_PI / 180.0) * maxDelay));
    const std::uint16_t event = click.role == Role::Start ? kTrainEvent : click.role == Role::OtherEvent ? kOtherEvent : 0;
    header.EventId = event;
    header.EventColour = static_cast<std::uint8_t>(event);
    header.FilteredAmplitude = 1000.0f;
    return header;
}

// One section start and the plan's clicks, at the end of the file.
inline void AppendSection(ClickFileStream& file)
{
    g_SectionTime.start = {2010, 3, 5, 5, 12, 0, 0, 0};
    g_SectionTime.durationSamples = kSectionSamples;
    ASSERT_EQ(AppendSettingsRecord(kSectionMask, &file), kSectionMask);
    std::uint16_t number = 0;
    for (const Planned& click : Plan()) {
        const ClickHeader header = HeaderOf(click, ++number);
        const std::vector<std::int16_t> frames =
            disptest::BurstFrames(kFrames, 60, header.Delay, click.peak, click.cycles);
        ASSERT_TRUE(AppendClickRecord(file, header, frames.data()).has_value());
    }
}

// A new click file of that many sections.
inline void WriteFile(const std::filesystem::path& path, int sections)
{
    ClickFileStream file(path.string(), BinaryFile::Mode::CreateAlways);
    const ClickFileHeader header;
    file.write(&header, sizeof header);
    for (int s = 0; s < sections; ++s)
        AppendSection(file);
}

} // namespace twotrains
