/*
 * Supplies defaults for the pipe program's record and lays the bytes of its file over them. The
 * other methods work on whatever mix of defaults and file bytes results.
 */
#include "acquisition/PipeSettings.h"

#include "platform/files/SettingsFolder.h"

#include <algorithm>
#include <fstream>

PipeSettings g_PipeSettings;

PipeSettings::PipeSettings()
{
    // Channels 0 and 1 are in use by default; the other fourteen get number 999 and value 0.
    for (int i = 0; i < 16; ++i) {
        channelNumbers[i] = i < 2 ? static_cast<std::uint16_t>(i) : 999;
        channelValues[i] = i < 2 ? 1 : 0;
    }
    // Gives 0x26, so CountEnabledChannels returns 2 for a default record.
    channels[0].flags = channels[1].flags = 0x2 | ChannelEnabled | 0x20;
}

int PipeSettings::CountEnabledChannels() const
{
    int count = 0;
    for (const PipeChannelRecord& channel : channels)
        if (const std::uint32_t flags = channel.flags; flags & ChannelEnabled)
            ++count;
    return count;
}

std::uint32_t PipeSettings::BytesPerSecond() const
{
    const std::uint64_t rate = std::uint32_t{sampleRate};
    const std::uint64_t multiplier = std::uint32_t{rateMultiplier};
    // A product past 32 bits wraps: 3000000000 times 2 gives 1705032704.
    return static_cast<std::uint32_t>(rate * multiplier);
}

bool ReadPipeSettings(PipeSettings& settings)
{
    const auto path = plat::settingsFile("PipeDat.dat");
    // The file is made when missing, as the pipe program expects to find it.
    if (std::ofstream create(path, std::ios::binary | std::ios::app); !create)
        return false;
    // Append mode above creates without emptying. A file just made yields 0 bytes, so the record
    // stays unchanged and the result is false.
    std::ifstream file(path, std::ios::binary);
    char bytes[sizeof(PipeSettings)];
    file.read(bytes, sizeof bytes);
    const auto got = static_cast<std::size_t>(std::max<std::streamsize>(file.gcount(), 0));
    std::copy_n(bytes, got, reinterpret_cast<char*>(&settings));
    return got == sizeof(PipeSettings);
}

bool ReadPipeSettings()
{
    return ReadPipeSettings(g_PipeSettings);
}
