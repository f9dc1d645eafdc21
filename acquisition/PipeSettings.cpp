#include "acquisition/PipeSettings.h"

#include "platform/files/SettingsFolder.h"
#include "platform/ipc/RegisteredMessage.h"

#include <algorithm>
#include <fstream>

PipeSettings g_PipeSettings;

std::uint32_t PipeMsgPipeCommand, PipeMsgNewSettings, PipeMsgIconNotification, PipeMsgPoroiseStatus,
    PipeMsgLastFillTime, PipeMsgGetIpDevice, PipeMsgStartSection, PipeMsgStopSection, PipeMsgAvailBytes,
    PipeMsgStartRun, PipeMsgGetADCStatus, PipeMsgSampleSettings;

PipeSettings::PipeSettings()
{
    for (int i = 0; i < 16; ++i) {
        channelNumbers[i] = i < 2 ? static_cast<std::uint16_t>(i) : 999;
        channelValues[i] = i < 2 ? 1 : 0;
    }
    channels[0].flags = channels[1].flags = 0x2 | 0x4 | 0x20;
}

int PipeSettings::CountEnabledChannels() const
{
    int count = 0;
    for (const PipeChannelRecord& channel : channels)
        if (std::uint32_t flags = channel.flags; flags & 0x4)
            ++count;
    return count;
}

std::uint32_t PipeSettings::BytesPerSecond() const
{
    return static_cast<std::uint32_t>(static_cast<std::uint64_t>(sampleRate) * rateMultiplier);
}

bool ReadPipeSettings()
{
    const auto path = plat::settingsFile("PipeDat.dat");
    if (std::ofstream create(path, std::ios::binary | std::ios::app); !create)
        return false;
    std::ifstream file(path, std::ios::binary);
    PipeSettings copy = g_PipeSettings;
    file.read(reinterpret_cast<char*>(&copy), sizeof copy);
    const auto got = static_cast<std::size_t>(file.gcount());
    // Only the bytes read replace the record's.
    std::copy_n(reinterpret_cast<const char*>(&copy), got, reinterpret_cast<char*>(&g_PipeSettings));
    return got == sizeof(PipeSettings);
}

void RegisterPipeMessages()
{
    struct Name {
        std::uint32_t* number;
        const char* name;
    };
    const Name names[] = {
        {&PipeMsgPipeCommand, "PipeMsgPipeCommand"}, {&PipeMsgNewSettings, "PipeMsgNewSettings"},
        {&PipeMsgIconNotification, "PipeMsgIconNotification"}, {&PipeMsgPoroiseStatus, "PipeMsgPoroiseStatus"},
        {&PipeMsgLastFillTime, "PipeMsgLastFillTime"}, {&PipeMsgGetIpDevice, "PipeMsgGetIpDevice"},
        {&PipeMsgStartSection, "PipeMsgStartSection"}, {&PipeMsgStopSection, "PipeMsgStopSection"},
        {&PipeMsgAvailBytes, "PipeMsgAvailBytes"}, {&PipeMsgStartRun, "PipeMsgStartRun"},
        {&PipeMsgGetADCStatus, "PipeMsgGetADCStatus"}, {&PipeMsgSampleSettings, "PipeMsgSampleSettings"},
    };
    for (const Name& entry : names)
        *entry.number = plat::registerWindowMessage(entry.name);
}
