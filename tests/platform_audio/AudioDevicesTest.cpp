/*
 * Scans the devices of the test ALSA configuration and checks that both directions list them in
 * the same fixed order, with the default device as number 0, since callers pick a device by its
 * index.
 */
#include "platform/audio/AudioDevices.h"

#include "SoundTestSupport.h"

#include <gtest/gtest.h>

using plat::AudioDevices;
using plat::AudioDirection;

namespace {

std::vector<std::string> names(const AudioDevices& devices, AudioDirection direction)
{
    std::vector<std::string> result;
    for (const auto& device : devices.list(direction))
        result.push_back(device.name);
    return result;
}

TEST(AudioDevices, DefaultIsNumberZeroThenAlsaDevicesInAlsaOrder)
{
    // Has to run before the scan, because it points ALSA_CONFIG_PATH at the test configuration.
    soundtest::SoundConfig::get();
    const AudioDevices devices = AudioDevices::scan();
    const std::vector<std::string> expected = {"default", "velmora_capture", "velmora_playback", "velmora_missing"};
    for (const AudioDirection direction : {AudioDirection::Input, AudioDirection::Output}) {
        SCOPED_TRACE(direction == AudioDirection::Input ? "input" : "output");
        EXPECT_EQ(names(devices, direction), expected);
        EXPECT_EQ(devices.count(direction), expected.size());
        ASSERT_NE(devices.find(direction, 0), nullptr);
        EXPECT_EQ(devices.find(direction, 0)->description, "Test default device");
        EXPECT_EQ(devices.find(direction, 2)->description, "Test playback into a raw file");
        // Four devices are listed, so 4 is the first number past the end and yields null.
        EXPECT_EQ(devices.find(direction, 4), nullptr);
        // The same machine gives the same numbering.
        EXPECT_EQ(names(AudioDevices::scan(), direction), expected);
    }
}

} // namespace
