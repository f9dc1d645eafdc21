// The pipe program's settings record, shared through "PipeDat.dat" in the
// settings folder (this program only reads it), and the twelve registered
// messages of the pipe protocol.
//
// Threads: GUI thread at start-up; the acquisition thread while a piped
// input runs.
#pragma once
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
    char programName[300] = "adcpipe.exe";// +780
    std::uint8_t spare1080[128] = {};     // +1080

    int CountEnabledChannels() const;
    // The sample rate this program uses for piped input: rate x multiplier.
    std::uint32_t BytesPerSecond() const;
};
#pragma pack(pop)
static_assert(sizeof(PipeChannelRecord) == 36);
static_assert(sizeof(PipeSettings) == 1208);

extern PipeSettings g_PipeSettings;

// Reads "PipeDat.dat" (created empty when missing) into g_PipeSettings; true
// when the whole record was read. A short file leaves the rest as it was.
bool ReadPipeSettings();

// The registered pipe messages, numbered by RegisterPipeMessages().
extern std::uint32_t PipeMsgPipeCommand, PipeMsgNewSettings, PipeMsgIconNotification, PipeMsgPoroiseStatus,
    PipeMsgLastFillTime, PipeMsgGetIpDevice, PipeMsgStartSection, PipeMsgStopSection, PipeMsgAvailBytes,
    PipeMsgStartRun, PipeMsgGetADCStatus, PipeMsgSampleSettings;
void RegisterPipeMessages();
