/*
 * Finds the display name of an input device from its type and number. Types that are a single
 * entry take a constant name from a table, which the dialog's list shares; the others ask the
 * audio system, the board libraries or the ASIO driver list. GetInputDeviceName first replaces
 * piped input by the pipe program's own device type, and hands out the name only if it fits.
 */
#include "acquisition/windows/InputDeviceName.h"

#include "acquisition/AsioDrivers.h"
#include "acquisition/CbLibrary.h"
#include "acquisition/NiBoardInfo.h"
#include "acquisition/PipeSettings.h"
#include "platform/audio/AudioDevices.h"

namespace {

// Room for an ASIO driver's name.
constexpr std::size_t AsioNameSize = 50;

constexpr struct {
    std::uint32_t type;
    const char* name;
} FixedNames[] = {
    {2, "WAV File playback"},
    {4, "WAV File, no playback"},
    {6, "External Piped Data"},
    {9, "Tape Deck Piped Data"},
};

// Scans the audio devices on each call, so the answer follows cards that come and go. A number
// beyond the count and a device that cannot be found get different texts.
std::string SoundCardName(int number)
{
    const plat::AudioDevices devices = plat::AudioDevices::scan();
    if (number < 0 || static_cast<std::uint32_t>(number) >= devices.count(plat::AudioDirection::Input))
        return "Un Installed";
    const plat::AudioDevice* device = devices.find(plat::AudioDirection::Input, static_cast<std::uint32_t>(number));
    return device ? device->description : "Unknown Sound Card";
}

std::string AsioName(int number)
{
    const AsioDrivers& drivers = GetAsioDrivers();
    if (number < 0 || static_cast<std::size_t>(number) >= drivers.Count())
        return "Unknown ASIO device";
    // Zeroed, so the result is an empty name if the driver list writes nothing.
    char name[AsioNameSize] = {};
    drivers.GetDriverName(number, name, sizeof name);
    return name;
}

std::string DeviceName(int type, int number)
{
    // A negative type skips the table, as the cast would turn it into a large unsigned number.
    if (const char* fixed = type >= 0 ? FixedInputDeviceName(static_cast<std::uint32_t>(type)) : nullptr)
        return fixed;
    // Remains the answer for a type without a case, and wherever a library call leaves the string
    // untouched.
    std::string name = "Unknown Device";
    switch (type) {
    case 1:
        return SoundCardName(number);
    case 3:
        cbGetBoardName(number, name);
        return name;
    case 5:
        return NiBoardName(number);
    case 8:
        return "";
    case 10:
        if (!NiDaqmxAvailable())
            return "National Instruments mx (unistalled)";
        NiMxDeviceName(number, name, 128);
        return name;
    case 11:
        return AsioName(number);
    default:
        return name;
    }
}

} // namespace

const char* FixedInputDeviceName(std::uint32_t deviceType)
{
    for (const auto& entry : FixedNames)
        if (entry.type == deviceType)
            return entry.name;
    return nullptr;
}

bool GetInputDeviceName(int deviceType, int deviceNumber, std::string& out, std::size_t size)
{
    if (deviceType == 6)
        deviceType = static_cast<int>(g_PipeSettings.deviceType);
    const std::string name = DeviceName(deviceType, deviceNumber);
    // Equality fails too, which leaves room for a terminating null: a size of 20 accepts at most
    // 19 characters.
    if (name.size() >= size)
        return false;
    out = name;
    return true;
}
