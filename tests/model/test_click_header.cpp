/*
 * Checks the 36-byte click header: where its fields lie, how some bytes serve several purposes,
 * and the values computed from them. Layout is checked partly at compile time and partly by
 * copying a header into a byte array. The other tests fill in a few fields by hand and compare
 * bearing, correlation, IPI and the not-a-click decision with worked results, mostly at clamped or
 * empty inputs. They use no file, list or global setting, so they can run in any order.
 */
#include "model/ClickHeader.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <cstring>
#include <limits>
#include <numbers>

namespace {

// The offsets are part of the stored format, so moving a field would make existing files
// unreadable. A default header is zero except for byte 30, Channels, which is 3.
TEST(ClickHeader, FieldsLieAtTheirStoredOffsets)
{
    static_assert(offsetof(ClickHeader, StartSample) == 2);
    static_assert(offsetof(ClickHeader, Samples) == 6);
    static_assert(offsetof(ClickHeader, Kind) == 8);
    static_assert(offsetof(ClickHeader, AngleCorrelation) == 10);
    static_assert(offsetof(ClickHeader, Delay) == 16);
    static_assert(offsetof(ClickHeader, IPI) == 18);
    static_assert(offsetof(ClickHeader, Flags) == 22);
    static_assert(offsetof(ClickHeader, EventId) == 28);
    static_assert(offsetof(ClickHeader, Channels) == 30);
    static_assert(offsetof(ClickHeader, DelayFraction) == 31);
    static_assert(offsetof(ClickHeader, FilteredAmplitude) == 32);

    ClickHeader header;
    unsigned char bytes[36];
    std::memcpy(bytes, &header, sizeof bytes);
    for (int i = 0; i < 36; ++i)
        EXPECT_EQ(bytes[i], i == 30 ? 3 : 0) << "byte " << i;
}

// The settings mask, the stored bearing and the pair Delay and IPI all occupy bytes 16 to 19. The
// mask 0x2FFFFF appears there low byte first, as FF FF 2F 00.
TEST(ClickHeader, SharedBytesServeEachRecordKind)
{
    ClickHeader header = MakeSettingsHeader(0x2FFFFF);
    unsigned char bytes[36];
    std::memcpy(bytes, &header, sizeof bytes);
    EXPECT_EQ(bytes[8], 1);
    EXPECT_EQ(bytes[16], 0xFF);
    EXPECT_EQ(bytes[17], 0xFF);
    EXPECT_EQ(bytes[18], 0x2F);
    EXPECT_EQ(bytes[19], 0x00);
    EXPECT_EQ(header.Mask(), 0x2FFFFFu);

    // A new click holds -999.0 until its delay and IPI are written over it.
    header.SetStoredBearing(-999.0f);
    EXPECT_EQ(header.StoredBearing(), -999.0f);
    header.Delay = 12;
    header.IPI = 441;
    // 441 is 0x01B9 in the upper half and 12 is 0x000C in the lower half.
    EXPECT_EQ(header.Mask(), 0x01B9000Cu);
}

// Version 0 uses only storedBearing; other versions use delay and fraction.
struct BearingCase {
    int version;
    double maxDelayMs;
    int delay;
    int fraction;
    float storedBearing;
    double expected;
};

// The bearing is the arc cosine of the delay over the largest delay: 50 of 100 samples gives
// acos(0.5) = 60 degrees, and a negative delay mirrors it to 120. A fraction of 127 counts as one
// whole sample, hence acos(0.01).
TEST(ClickHeader, BearingFromDelayAndFromVersionZeroBearing)
{
    const double rate = 50000.0;   // with 2 ms the largest delay is 100 samples
    const double deg = 180.0 / std::numbers::pi;
    const BearingCase cases[] = {
        {5, 2.0, 50, 0, 0, 60.0},
        {5, 2.0, -50, 0, 0, 120.0},
        {5, 2.0, 100, 0, 0, 0.0},
        {5, 2.0, -100, 0, 0, 180.0},
        {5, 2.0, 150, 0, 0, 0.0},           // beyond the largest delay: clamped
        {5, 2.0, 0, 0, 0, 90.0},
        {5, 2.0, 0, 127, 0, std::acos(0.01) * deg},
        {0, 2.0, 0, 0, 30.0f, 30.0},
        {0, 1.0, 0, 0, 60.0f, 0.0},         // shorter separation: clamped
        {5, 0.0, 10, 0, 0, 90.0},           // no separation: no bearing to measure
    };
    for (const BearingCase& c : cases) {
        ClickHeader header;
        if (c.version == 0) {
            header.SetStoredBearing(c.storedBearing);
        } else {
            header.Delay = static_cast<std::int16_t>(c.delay);
            header.DelayFraction = static_cast<std::int8_t>(c.fraction);
        }
        EXPECT_NEAR(header.Bearing(rate, c.maxDelayMs, c.version), c.expected, 1e-4)
            << "version " << c.version << " delay " << c.delay << " fraction " << c.fraction;
    }
}

// Correlations are stored in steps of 1/32767 and cut off, not rounded: 0.5 gives 16383.5 and is
// stored as 16383. The setter hands back the clamped input, not the coarser stored value.
TEST(ClickHeader, CorrelationIsClampedAndNaNStoresZero)
{
    struct {
        double value;
        std::int16_t stored;
        double handedBack;
    } const cases[] = {
        {1.5, 32767, 1.0},
        {-2.0, -32767, -1.0},
        {0.5, 16383, 0.5},
        {std::numeric_limits<double>::quiet_NaN(), 0, 0.0},
    };
    for (const auto& c : cases) {
        ClickHeader header;
        EXPECT_EQ(header.SetCorrelation(c.value), c.handedBack) << c.value;
        // The unary plus makes an int copy, so the macro does not bind a reference to the field.
        EXPECT_EQ(+header.AngleCorrelation, c.stored) << c.value;
    }
    ClickHeader header;
    header.AngleCorrelation = 32767;
    EXPECT_DOUBLE_EQ(header.Correlation(), 1.0);
}

TEST(ClickHeader, IpiInMilliseconds)
{
    ClickHeader header;
    header.IPI = 441;
    EXPECT_DOUBLE_EQ(header.IpiMs(44100.0), 10.0);
    // A rate of zero gives 0 instead of a division by zero.
    EXPECT_EQ(header.IpiMs(0.0), 0.0);
}

TEST(ClickHeader, NotAClick)
{
    // The starting point is a valid click with a peak on one channel only, which is enough. Each
    // case below spoils one field, so a failure names its cause.
    auto click = [] {
        ClickHeader header;
        header.StartSample = 1000;
        header.Samples = 64;
        header.Peak0 = 200;
        header.Peak1 = 0;
        return header;
    };
    EXPECT_FALSE(click().IsNotAClick());

    ClickHeader atZero = click();
    atZero.StartSample = 0;
    EXPECT_TRUE(atZero.IsNotAClick());
    ClickHeader empty = click();
    empty.Samples = 0;
    EXPECT_TRUE(empty.IsNotAClick());
    ClickHeader settings = click();
    settings.Kind = static_cast<std::uint8_t>(RecordKind::Settings);
    EXPECT_TRUE(settings.IsNotAClick());
    ClickHeader silent = click();
    silent.Peak0 = 0;
    EXPECT_TRUE(silent.IsNotAClick());
}

} // namespace
