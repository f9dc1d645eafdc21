// The pipe program's settings record, shared through "PipeDat.dat" in the
// settings folder. The file is exactly the record (1208 bytes,
// little-endian); this program only reads it.
//
// Threads: g_PipeSettings is read and replaced by ReadPipeSettings on the
// GUI thread (start-up, "new settings" from the pipe program, the input
// device dialog). The acquisition thread reads the file into a copy of its
// own (ReadPipeSettings(PipeSettings&)), so it never writes the global.
#pragma once
#include "acquisition/PipeMessages.h"

#include <cstdint>

#pragma pack(push, 1)
struct PipeChannelRecord {
    std::uint32_t flags = 0;              // bit 0x4: channel enabled
    std::uint32_t field4 = 0;
    std::uint16_t field8 = 1;
    std::uint16_t field10 = 0;
    std::uint8_t spare12[24] = {};
};

struct PipeSettings {
    PipeSettings();

    std::uint32_t sampleRate = 48000;     // +0
    std::uint32_t deviceType = 1;         // +4 the pipe program's own input
    std::uint32_t field8 = 0;             // +8
    std::uint16_t bits = 16;              // +12
    std::uint32_t field14 = 6;            // +14
    std::uint16_t channelNumbers[16];     // +18
    std::uint16_t channelValues[16];      // +50
    std::uint32_t field82 = 8;            // +82
    std::uint16_t field86 = 0;            // +86
    char text88[100] = {};                // +88
    PipeChannelRecord channels[16];       // +188
    std::uint32_t field764 = 1;           // +764
    std::uint32_t field768 = 1;           // +768
    std::uint32_t rateMultiplier = 1;     // +772
    std::uint32_t field776 = 1;           // +776
    char programName[300] = "adcpipe.exe";// +780 command line of the pipe program
    std::uint8_t spare1080[128] = {};     // +1080

    static constexpr std::uint32_t ChannelEnabled = 0x4;

    // Channel records with the enabled bit.
    int CountEnabledChannels() const;
    // The sample rate this program uses for piped input: rate x multiplier,
    // worked out in 64 bits and kept to 32.
    std::uint32_t BytesPerSecond() const;
};
#pragma pack(pop)
static_assert(sizeof(PipeChannelRecord) == 36);
static_assert(sizeof(PipeSettings) == 1208);

extern PipeSettings g_PipeSettings;

// Reads "PipeDat.dat" (created empty when missing) into the record; true
// when the whole record was read. A short file replaces only the bytes it
// holds: the rest keeps its earlier values.
bool ReadPipeSettings(PipeSettings& settings);
// The same into g_PipeSettings (GUI thread).
bool ReadPipeSettings();
