/*
 * Builds a two-channel test signal with clicks at planned positions, sets the global settings so
 * that the program reads it, and splits the resulting click file into records. The plan is plain
 * data that both the WAV writer and the tests' expectations use, so stored clicks can be checked
 * against it. The settings are process-wide globals and must be in place before the input is
 * opened.
 */
#include "test_end_to_end_recording.h"

#include "model/OpenFileState.h"
#include "model/SettingsBlockTable.h"
#include "model/SettingsBlocks.h"
#include "tests/support/TestWav.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <random>

namespace e2e {

Recording PlanRecording(std::uint32_t rate, std::uint32_t frames, std::uint32_t count, std::uint32_t spacing)
{
    // Mixed signs let either channel lead. With rate 44100 and spacing 5003, click 2 starts at
    // 44100 + 10006 + 26 = 54132 with delay -14, so its expected start is 54118.
    static constexpr std::int32_t Delays[] = {0, 9, -14, 21, -5, 17, -22, 3};
    Recording recording{rate, frames, {}};
    for (std::uint32_t i = 0; i < count; ++i)
        recording.clicks.push_back({rate + spacing * i + 13 * (i % 7), Delays[i % 8]});
    return recording;
}

void WriteWav(const std::filesystem::path& path, const Recording& recording)
{
    // The fixed seed repeats the same noise on every run.
    std::mt19937 random(11);
    std::normal_distribution<double> noise(0.0, 50.0);
    std::vector<double> signal(2 * std::size_t{recording.frames});
    for (double& v : signal)
        v = noise(random);
    const double w = 2.0 * M_PI * 10000.0 / recording.rate;
    for (const PlannedClick& click : recording.clicks)
        for (int ch = 0; ch < 2; ++ch)
            for (int k = 0; k < 60; ++k) {
                // Signed 64-bit arithmetic keeps a negative delay from wrapping the unsigned
                // frame. By k = 59 the decay leaves about 0.4 of the 8000 peak, so cutting off
                // there adds no audible step.
                const std::int64_t n = std::int64_t{click.frame} + (ch == 1 ? click.delay : 0) + k;
                if (n >= 0 && n < recording.frames)
                    signal[2 * static_cast<std::size_t>(n) + ch] += 8000.0 * std::cos(w * k) * std::exp(-k / 6.0);
            }
    std::vector<std::int16_t> samples(signal.size());
    std::transform(signal.begin(), signal.end(), samples.begin(), [](double v) {
        return static_cast<std::int16_t>(std::clamp(std::lround(v), -32768L, 32767L));
    });

    testwav::WriteWav(path, recording.rate, 2, samples);
}

void UseDirectWavInput(const std::filesystem::path& wav, const std::string& folder)
{
    // The reset comes first, or it would undo the values set below.
    ResetAllSettings();
    g_InputDeviceParams.deviceType = 4;
    g_InputDeviceParams.triggerMethod = 1;
    g_ThresholdParams.onSd = 14.0f;
    std::snprintf(g_FileOptionParams.folder, sizeof g_FileOptionParams.folder, "%s", folder.c_str());
    g_OutputFolder = folder;
    g_WavInputName.Clear();
    std::snprintf(g_WavInputName.name, sizeof g_WavInputName.name, "%s", wav.c_str());
}

std::vector<StoredRecord> ReadRecords(const std::filesystem::path& clickFile)
{
    std::ifstream in(clickFile, std::ios::binary);
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), {});
    std::vector<StoredRecord> records;
    std::size_t at = 18;
    while (at + sizeof(ClickHeader) <= bytes.size()) {
        StoredRecord record;
        record.offset = at;
        std::memcpy(&record.header, bytes.data() + at, sizeof(ClickHeader));
        std::size_t payload = 0;
        switch (record.header.KindOf()) {
        case RecordKind::Click:
            payload = 4u * record.header.Samples;
            break;
        case RecordKind::Settings:
            payload = SettingsMaskSize(record.header.Mask(), kCurrentFormatVersion);
            break;
        case RecordKind::Gps:
            payload = 61;
            break;
        case RecordKind::Noise:
            break;
        default:
            // An unknown kind has no known length, so the next record cannot be located and the
            // walk ends with those already read.
            return records;
        }
        if (at + sizeof(ClickHeader) + payload > bytes.size())
            break;
        record.payload.assign(bytes.begin() + static_cast<long>(at + sizeof(ClickHeader)),
                              bytes.begin() + static_cast<long>(at + sizeof(ClickHeader) + payload));
        records.push_back(std::move(record));
        at += sizeof(ClickHeader) + payload;
    }
    return records;
}

} // namespace e2e
