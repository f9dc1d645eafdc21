/*
 * Checks what the wave devices answer when a call cannot be carried out: the code returned, the
 * state the device is left in and the text for that code. The text depends on more than the code,
 * because the details of the last failed open are remembered until an open succeeds; the order of
 * open and waveErrorText therefore matters. The tests that open devices set up the test ALSA
 * configuration first, so they need no sound card.
 */
#include "platform/audio/WaveError.h"
#include "platform/audio/WaveInput.h"
#include "platform/audio/WaveOutput.h"

#include "SoundTestSupport.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <set>

using namespace plat;

namespace {

// A name is turned into a number when the case runs, so the table does not depend on the order of
// the configured devices.
struct OpenCase {
    AudioDirection direction;
    const char* device;       // a configured name, or null to use `number`
    std::int32_t number;
    std::uint32_t rate;
    WaveError expected;
};

TEST(WaveError, OpenReportsTheReasonAndLeavesTheDeviceClosed)
{
    auto& config = soundtest::SoundConfig::get();
    // The capture device takes its sound from this file, so it must exist before the cases run;
    // further down it is removed to make the same device fail.
    soundtest::writeFile(config.captureFile(), soundtest::frames(0, 10));
    const OpenCase cases[] = {
        {AudioDirection::Input, nullptr, 4, 44100, WaveError::BadDevice},     // one past the last
        {AudioDirection::Output, nullptr, 99, 44100, WaveError::BadDevice},
        {AudioDirection::Input, nullptr, -2, 44100, WaveError::BadDevice},
        {AudioDirection::Input, "velmora_missing", 0, 44100, WaveError::BadDevice},   // no such card
        {AudioDirection::Output, "velmora_missing", 0, 44100, WaveError::BadDevice},
        {AudioDirection::Input, "velmora_capture", 0, 0, WaveError::InvalidParameter},
        {AudioDirection::Input, nullptr, -1, 44100, WaveError::None},         // -1 is the default device
        {AudioDirection::Output, nullptr, 0, 8000, WaveError::None},
    };
    for (const OpenCase& c : cases) {
        // An unknown name makes deviceNumber record a test failure as well as return -2, so a
        // mistake in the configuration cannot pass as an expected BadDevice.
        const std::int32_t number = c.device ? soundtest::deviceNumber(c.direction, c.device) : c.number;
        SCOPED_TRACE(::testing::Message() << (c.direction == AudioDirection::Input ? "input " : "output ") << number
                                          << " at " << c.rate);
        WaveInput input;
        WaveOutput output;
        // The cast gives both branches the common base type. The result refers to one of the two
        // objects above and copies neither.
        WaveDevice& device = c.direction == AudioDirection::Input ? static_cast<WaveDevice&>(input) : output;
        EXPECT_EQ(device.open(number, c.rate, 0), c.expected);
        EXPECT_EQ(device.isOpen(), c.expected == WaveError::None);
        // The handle and isOpen must agree: a refused open leaves a handle of 0.
        EXPECT_EQ(device.handle() != 0, c.expected == WaveError::None);
    }

    // A capture device whose input file is gone.
    std::filesystem::remove(config.captureFile());
    WaveInput input;
    EXPECT_EQ(input.open(soundtest::deviceNumber(AudioDirection::Input, "velmora_capture"), 44100, 0),
              WaveError::BadDevice);
}

// The text of a failed open goes on to name the device and ALSA's reason;
// other codes, and every code after a good open, keep their plain texts.
TEST(WaveError, TheTextOfAFailedOpenNamesTheDeviceAndTheReason)
{
    soundtest::SoundConfig::get();
    const std::string noDevice = "There is no sound device with this number or name";
    // The message quotes how many inputs are listed, so the expected number comes from a scan and
    // not from a constant.
    const std::string inputs = std::to_string(AudioDevices::scan().count(AudioDirection::Input));
    const struct {
        const char* device;   // a configured name, or null to use `number`
        std::int32_t number;
        std::uint32_t rate;
        WaveError error;
        std::string begins, ends;   // the whole text when `ends` is empty; else ALSA's reason between
    } cases[] = {
        {"velmora_missing", 0, 44100, WaveError::BadDevice, noDevice + ": \"velmora_missing\" (ALSA: ", ")."},
        {nullptr, 99, 44100, WaveError::BadDevice,
         noDevice + ": input device number 99 (the machine lists " + inputs + ").", ""},
        {"velmora_capture", 0, 0, WaveError::InvalidParameter,
         "The sound device was given an invalid parameter: a sample rate of 0 Hz.", ""},
    };
    for (const auto& c : cases) {
        const std::int32_t number = c.device ? soundtest::deviceNumber(AudioDirection::Input, c.device) : c.number;
        WaveInput input;
        // Stops the test on a wrong code, as the text read next describes this very open.
        ASSERT_EQ(input.open(number, c.rate, 0), c.error) << c.begins;
        const std::string text = waveErrorText(waveErrorCode(c.error));
        if (c.ends.empty()) {
            EXPECT_EQ(text, c.begins);
        } else {
            EXPECT_TRUE(text.starts_with(c.begins)) << text;
            EXPECT_TRUE(text.ends_with(c.ends)) << text;
            // The reason in the middle is worded by ALSA and not compared; being longer than both
            // ends together proves that there is one.
            EXPECT_GT(text.size(), c.begins.size() + c.ends.size()) << text;
        }
        // Busy is not the code of the failed open, so the remembered details must not be attached
        // to it.
        EXPECT_EQ(waveErrorText(waveErrorCode(WaveError::Busy)), "The sound device is in use by another program.");
    }
    WaveOutput output;
    // The last case failed with InvalidParameter and left "a sample rate of 0 Hz" behind. A good
    // open has to clear that, even though it is an output and the failure was on an input.
    ASSERT_EQ(output.open(0, 8000, 0), WaveError::None);
    EXPECT_EQ(waveErrorText(waveErrorCode(WaveError::InvalidParameter)),
              "The sound device was given an invalid parameter.");
}

TEST(WaveError, CallsOnAClosedDeviceAndBadBuffersAreRefused)
{
    soundtest::SoundConfig::get();
    std::uint8_t bytes[8] = {};
    // Declared before the input, so the buffer and its bytes outlive the device that queues them.
    WaveBuffer buffer{bytes, sizeof bytes, 0, 0};
    WaveInput input;
    EXPECT_EQ(input.add(buffer), WaveError::InvalidHandle);
    EXPECT_EQ(input.start(), WaveError::InvalidHandle);
    EXPECT_EQ(input.stop(), WaveError::InvalidHandle);
    EXPECT_EQ(input.reset(), WaveError::InvalidHandle);
    EXPECT_EQ(input.close(), WaveError::InvalidHandle);
    // The position has no error code to return; a closed device reports 0.
    EXPECT_EQ(input.position(), 0u);

    ASSERT_EQ(input.open(0, 44100, 0), WaveError::None);
    // Opening twice is refused and leaves the first open in force, as the accepted buffer below
    // shows.
    EXPECT_EQ(input.open(0, 44100, 0), WaveError::InvalidHandle);
    // A frame is 4 bytes, two 16-bit samples, so 3 bytes cannot hold one.
    WaveBuffer noMemory{nullptr, 8, 0, 0}, tooShort{bytes, 3, 0, 0};
    EXPECT_EQ(input.add(noMemory), WaveError::InvalidParameter);
    EXPECT_EQ(input.add(tooShort), WaveError::InvalidParameter);
    EXPECT_EQ(input.add(buffer), WaveError::None);
    EXPECT_EQ(input.add(buffer), WaveError::StillQueued);
    // Closing succeeds with a buffer still queued; afterwards the device refuses buffers as it did
    // before the open.
    EXPECT_EQ(input.close(), WaveError::None);
    EXPECT_EQ(input.add(buffer), WaveError::InvalidHandle);
}

TEST(WaveError, AlsaErrorsMapToTheFixedSet)
{
    // The sign does not matter: EBUSY and -EBUSY both give Busy. Errors without a closer match,
    // such as -EPIPE and -EIO, fall back to Failed.
    const std::pair<int, WaveError> cases[] = {
        {0, WaveError::None},           {-ENOENT, WaveError::BadDevice}, {-EBUSY, WaveError::Busy},
        {EBUSY, WaveError::Busy},       {-ENODEV, WaveError::NoDriver},  {-ENOMEM, WaveError::NoMemory},
        {-EPIPE, WaveError::Failed},    {-EIO, WaveError::Failed},       {-EBADFD, WaveError::InvalidHandle},
    };
    for (const auto& [error, expected] : cases)
        EXPECT_EQ(waveErrorFromErrno(error), expected) << error;
}

TEST(WaveError, EveryCodeHasItsOwnText)
{
    const WaveError codes[] = {WaveError::None,          WaveError::Failed,   WaveError::BadDevice,
                               WaveError::Busy,          WaveError::InvalidHandle, WaveError::NoDriver,
                               WaveError::NoMemory,      WaveError::InvalidParameter, WaveError::BadFormat,
                               WaveError::StillQueued};
    std::set<std::string> texts;
    for (const WaveError code : codes)
        texts.insert(waveErrorText(waveErrorCode(code)));
    // A set drops duplicates, so the count matches only if no two codes share a text.
    EXPECT_EQ(texts.size(), std::size(codes));
    // A number outside the known codes still gets a text, and that text contains the number.
    EXPECT_NE(waveErrorText(99).find("99"), std::string::npos);
}

} // namespace
