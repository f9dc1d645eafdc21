// GPS fixes: RMC parsing, position arithmetic, interpolation and the
// hydrophones' position at a time.
#include "test_scan_support.h"

#include "model/GpsPositionCursor.h"

#include <cmath>
#include <cstring>
#include <limits>

using namespace scan_test;

namespace {

struct RmcCase {
    const char* sentence;
    bool valid;
    std::int32_t utc;
    float latitude, longitude, speed, course;
    char ns, ew;
};

// Fixes at the given seconds, all in one section-less list.
class GpsTest : public ScanTest {
protected:
    GPSTHING* At(std::int32_t seconds, float latitude, float speed, std::int32_t utc, bool valid = true)
    {
        GPSINFO fix = Fix(latitude, 'N', 100.0f, 'W', utc);
        fix.speed = speed;
        fix.course = 90.0f;
        fix.valid = valid ? 1 : 0;
        auto* thing = new GPSTHING(fix, nullptr);
        thing->seconds = seconds;
        return thing;
    }
};

} // namespace

TEST_F(GpsTest, RmcSentences)
{
    const RmcCase cases[] = {
        {"$GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W*6A", true, 123519, 4807.038f, 1131.0f,
         22.4f, 84.4f, 'N', 'E'},
        {"$GPRMC,123519.00,A,4807.038,S,01131.000,W,022.4,084.4,230394,003.1,W*4B", true, 123519, 4807.038f,
         1131.0f, 22.4f, 84.4f, 'S', 'W'},
        {"$GPRMC,081836.750,A,3751.65,S,14507.36,E,,,130998,011.3,E*7B", true, 81836, 3751.65f, 14507.36f, 0, 0,
         'S', 'E'},
        {"$GPRMC,123519,V,,,,,,,230394,,*33", false, 123519, 0, 0, 0, 0, 0, 0},
        {"$GPRMC,12x519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W*21", false, 0, 4807.038f, 1131.0f,
         22.4f, 84.4f, 'N', 'E'},
        {"$GPRMC,123519,A,4807.038,Q,01131.000,E,1,2", false, 123519, 4807.038f, 1131.0f, 1, 2, 0, 'E'},
        {"", false, 0, 0, 0, 0, 0, 0, 0},
        // Another talker; a checksum in small letters; one that ends in a line end.
        {"$GNRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W*74", true, 123519, 4807.038f, 1131.0f,
         22.4f, 84.4f, 'N', 'E'},
        {"$GPRMC,123519.00,A,4807.038,S,01131.000,W,022.4,084.4,230394,003.1,W*4b\r\n", true, 123519, 4807.038f,
         1131.0f, 22.4f, 84.4f, 'S', 'W'},
        // The receiver has a position but says it is void: its fields, not a fix.
        {"$GPRMC,123519,V,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W*7D", false, 123519, 4807.038f,
         1131.0f, 22.4f, 84.4f, 'N', 'E'},
        // A wrong or cut checksum, or a sentence that is not RMC: nothing taken.
        {"$GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W*00", false, 0, 0, 0, 0, 0, 0, 0},
        {"$GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W*6", false, 0, 0, 0, 0, 0, 0, 0},
        {"$GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W*6Z", false, 0, 0, 0, 0, 0, 0, 0},
        {"$GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,*47", false, 0, 0, 0, 0, 0, 0, 0},
        {"$GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,", false, 0, 0, 0, 0, 0, 0, 0},
        // A field out of range, under a right checksum: nothing taken either.
        {"$GPRMC,123519,A,1e30,N,3.4e38,E,022.4,3e38,230394,003.1,W*33", false, 0, 0, 0, 0, 0, 0, 0},
        {"$GPRMC,999999,A,9999.999,S,100000.0,W,022.4,999,230394,003.1,W*4D", false, 0, 0, 0, 0, 0, 0, 0},
        {"$GPRMC,240000,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W*61", false, 0, 0, 0, 0, 0, 0, 0},
        {"$GPRMC,126000,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W*62", false, 0, 0, 0, 0, 0, 0, 0},
        {"$GPRMC,123519,A,9000.001,N,01131.000,E,022.4,084.4,230394,003.1,W*62", false, 0, 0, 0, 0, 0, 0, 0},
        {"$GPRMC,123519,A,4860.000,N,01131.000,E,022.4,084.4,230394,003.1,W*60", false, 0, 0, 0, 0, 0, 0, 0},
        {"$GPRMC,123519,A,4807.038,N,18000.500,E,022.4,084.4,230394,003.1,W*64", false, 0, 0, 0, 0, 0, 0, 0},
        {"$GPRMC,123519,A,4807.038,N,01160.000,E,022.4,084.4,230394,003.1,W*6E", false, 0, 0, 0, 0, 0, 0, 0},
        {"$GPRMC,123519,A,4807.038,N,01131.000,E,022.4,360.0,230394,003.1,W*67", false, 0, 0, 0, 0, 0, 0, 0},
        {"$GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,320394,003.1,W*6A", false, 0, 0, 0, 0, 0, 0, 0},
        {"$GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,290201,003.1,W*6D", false, 0, 0, 0, 0, 0, 0, 0},
        {"$GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,23x394,003.1,W*22", false, 0, 0, 0, 0, 0, 0, 0},
        {"$GPRMC,123519,V,9999.999,N,01131.000,E,022.4,084.4,230394,003.1,W*74", false, 0, 0, 0, 0, 0, 0, 0},
        // At the edges of their ranges: a leap second, the pole, the date line, 29 February.
        {"$GPRMC,235960,A,9000.000,S,18000.000,W,022.4,359.9,290200,003.1,W*69", true, 235960, 9000.0f, 18000.0f,
         22.4f, 359.9f, 'S', 'W'},
    };
    for (const RmcCase& c : cases) {
        SCOPED_TRACE(c.sentence);
        GPSINFO fix;
        EXPECT_EQ(fix.ParseRmc(c.sentence), c.valid);
        EXPECT_EQ(Value(fix.valid), c.valid ? 1 : 0);
        EXPECT_EQ(Value(fix.utc), c.utc);
        EXPECT_FLOAT_EQ(Value(fix.latitude), c.latitude);
        EXPECT_FLOAT_EQ(Value(fix.longitude), c.longitude);
        EXPECT_FLOAT_EQ(Value(fix.speed), c.speed);
        EXPECT_FLOAT_EQ(Value(fix.course), c.course);
        EXPECT_EQ(fix.latitudeLetter[0], c.ns);
        EXPECT_EQ(fix.longitudeLetter[0], c.ew);
        const StoredSystemTime stamp = fix.timeStamp;
        EXPECT_EQ(stamp.year != 0, c.valid);   // a new time stamp only with a position
    }
}

TEST_F(GpsTest, MinutesAndLetters)
{
    GPSINFO fix = Fix(4807.038f, 'N', 1131.0f, 'W', 0);
    EXPECT_NEAR(GPSTHING::LatitudeMinutes(fix), 2887.038, 1e-3);
    EXPECT_NEAR(GPSTHING::LongitudeMinutes(fix), -691.0, 1e-3);
    fix.latitudeLetter[0] = 'S';
    EXPECT_NEAR(GPSTHING::LatitudeMinutes(fix), -2887.038, 1e-3);

    GPSTHING::SetPosition(fix, 0.0, 61.5);
    EXPECT_EQ(fix.latitudeLetter[0], 'S');
    EXPECT_EQ(fix.longitudeLetter[0], 'E');
    EXPECT_FLOAT_EQ(Value(fix.longitude), 101.5f);

    GPSTHING::SetLatitude(fix, -33.5);
    EXPECT_STREQ(fix.latitudeLetter, "S");
    EXPECT_FLOAT_EQ(Value(fix.latitude), 3330.0f);
    GPSTHING::SetLongitude(fix, 11.25);
    EXPECT_STREQ(fix.longitudeLetter, "E");
    EXPECT_FLOAT_EQ(Value(fix.longitude), 1115.0f);

    EXPECT_EQ(GPSTHING::PositionText(Fix(4807.038f, 'N', 1131.0f, 'W', 0)),
              "48\u00b0  7.038\u00b4N     11\u00b0 31.000\u00b4W");
}

TEST_F(GpsTest, InterpolationBlendsSignedMinutes)
{
    struct Case {
        float a, b;
        char aLetter, bLetter;
        double t;
        float latitude;
        char letter;
    } cases[] = {
        {4807.0f, 4808.0f, 'N', 'N', 5, 4807.5f, 'N'},
        {4859.9f, 4900.1f, 'N', 'N', 5, 4900.0f, 'N'},     // across a degree
        {10.0f, 30.0f, 'S', 'N', 5, 10.0f, 'N'},          // across the equator
        {4807.0f, 4808.0f, 'N', 'N', 20, 4809.0f, 'N'},   // beyond the later fix
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.latitude);
        GPSINFO first = Fix(c.a, c.aLetter, 100.0f, 'W', 1), second = Fix(c.b, c.bLetter, 100.0f, 'W', 2);
        GPSTHING a(first, nullptr), b(second, nullptr);
        a.seconds = 0;
        b.seconds = 10;
        GPSINFO out{};
        GPSTHING::Interpolate(a, b, c.t, out);
        EXPECT_NEAR(Value(out.latitude), c.latitude, 2e-3);
        EXPECT_EQ(out.latitudeLetter[0], c.letter);
        EXPECT_EQ(Value(out.valid), 1);
    }
    // Two fixes of the same second give the earlier one.
    GPSINFO first = Fix(4807.0f, 'N', 100.0f, 'W', 1), second = Fix(4808.0f, 'N', 100.0f, 'W', 2);
    GPSTHING a(first, nullptr), b(second, nullptr);
    GPSINFO out{};
    GPSTHING::Interpolate(a, b, 0, out);
    EXPECT_FLOAT_EQ(Value(out.latitude), 4807.0f);
}

TEST_F(GpsTest, PositionAtMovesBackByTheArrayLength)
{
    GPSINFO out{};
    EXPECT_FALSE(GPSTHING::PositionAt(0, out));

    // One fix: that fix, also when the ship moves.
    At(0, 4807.0f, 10.0f, 1);
    ASSERT_TRUE(GPSTHING::PositionAt(500, out));
    EXPECT_FLOAT_EQ(Value(out.latitude), 4807.0f);

    // 300 m astern at 10 kn is 58 s: at t = 100 the hydrophones are where
    // the ship was at t' = 41, between the fixes at 0 and 60 (and 120).
    g_TrackingParams.arrayLength = 300;
    At(60, 4808.0f, 10.0f, 2);
    At(120, 4809.0f, 10.0f, 3);
    ASSERT_TRUE(GPSTHING::PositionAt(100, out));
    EXPECT_NEAR(Value(out.latitude), 4807.0f + 41.0f / 60.0f, 2e-3);
    EXPECT_EQ(Value(out.utc), 2);   // time fields of the earlier fix around t

    // After the last fix: extrapolated from the last two (t' = 181).
    ASSERT_TRUE(GPSTHING::PositionAt(240, out));
    EXPECT_NEAR(Value(out.latitude), 4809.0f + (181 - 120) / 60.0f, 2e-3);

    // Speed 0 at the later fix: the earlier fix unchanged.
    GPSTHING::Last()->fix.speed = 0;
    ASSERT_TRUE(GPSTHING::PositionAt(100, out));
    EXPECT_FLOAT_EQ(Value(out.latitude), 4808.0f);
}

TEST_F(GpsTest, PositionAtPassesOverInvalidFixes)
{
    g_TrackingParams.arrayLength = 0;
    At(0, 1.0f, 10.0f, 1, false);
    GPSINFO out{};
    ASSERT_TRUE(GPSTHING::PositionAt(5, out));   // nothing valid: the first fix
    EXPECT_EQ(Value(out.utc), 1);

    At(10, 4807.0f, 10.0f, 2);
    At(20, 9999.0f, 10.0f, 3, false);
    At(30, 4808.0f, 10.0f, 4);
    ASSERT_TRUE(GPSTHING::PositionAt(20, out));
    EXPECT_NEAR(Value(out.latitude), 4807.5f, 2e-3);

    // Equal seconds with different times: the earlier fix, no division by zero.
    GPSTHING::DeleteAll();
    At(10, 4807.0f, 10.0f, 5);
    At(10, 4808.0f, 10.0f, 6);
    ASSERT_TRUE(GPSTHING::PositionAt(50, out));
    EXPECT_FLOAT_EQ(Value(out.latitude), 4807.0f);
}

// A cursor over many times gives what each time looked up on its own gives,
// also where the fixes' seconds go back, repeat, are invalid or stand still,
// and where the times themselves go back.
TEST_F(GpsTest, PositionCursorGivesWhatPositionAtGives)
{
    const struct {
        std::int32_t seconds;
        float speed;
        bool valid;
    } fixes[] = {{0, 10.0f, false}, {0, 10.0f, true},  {60, 12.0f, true}, {30, 10.0f, true},  {120, 10.0f, true},
                 {120, 8.0f, true}, {180, 9.0f, false}, {240, 0.0f, true}, {300, 10.0f, true}, {290, 11.0f, true}};
    const double times[] = {-50, 0, 10, 45, 45, 70, 119, 120, 130, 200, 250, 295, 1000, 20, 25, 61, 500, -10, 5};
    std::int32_t utc = 0;
    for (const auto& f : fixes) {
        At(f.seconds, 4807.0f + 0.1f * static_cast<float>(utc), f.speed, utc, f.valid);
        ++utc;
    }
    for (std::uint32_t metres : {0u, 300u}) {
        g_TrackingParams.arrayLength = metres;
        GpsPositionCursor cursor;
        for (double t : times) {
            SCOPED_TRACE(testing::Message() << metres << " m at t = " << t);
            GPSINFO alone{}, run{};
            ASSERT_TRUE(GPSTHING::PositionAt(t, alone));
            ASSERT_TRUE(cursor.At(t, run));
            EXPECT_EQ(std::memcmp(&alone, &run, sizeof(GPSINFO)), 0);
        }
    }
    GPSTHING::DeleteAll();
    GPSINFO out{};
    EXPECT_FALSE(GpsPositionCursor().At(0, out));
}

TEST_F(GpsTest, FixesBelongToSections)
{
    SectionPoint* first = new SectionPoint(18, {2010, 3, 5, 5, 12, 0, 0, 0}, 0, 0);
    SectionPoint* second = new SectionPoint(900, {2010, 3, 5, 5, 13, 0, 0, 0}, 0, 0);
    new GPSTHING(Fix(1, 'N', 1, 'E', 1), first);
    new GPSTHING(Fix(1, 'N', 1, 'E', 2), second);
    EXPECT_EQ(GPSTHING::First()->seconds, 30);
    GPSTHING::DeleteSection(first);
    ASSERT_NE(GPSTHING::First(), nullptr);
    EXPECT_EQ(GPSTHING::First(), GPSTHING::Last());
    EXPECT_EQ(GPSTHING::First()->section, second);
    EXPECT_EQ(GPSTHING::Prev(GPSTHING::First()), nullptr);
}

// A receiver's stamp centuries away from the section start: the fix's
// seconds are held at the ends of the 32-bit range, so the fix keeps its
// place in the time order, and blending across that range stays finite.
TEST_F(GpsTest, FarTimeStampsKeepTheirPlaceInTheTimeOrder)
{
    constexpr std::int32_t kLowest = std::numeric_limits<std::int32_t>::min();
    constexpr std::int32_t kHighest = std::numeric_limits<std::int32_t>::max();
    SectionPoint* section = new SectionPoint(18, {2010, 3, 5, 5, 12, 0, 0, 0}, 0, 0);   // 5 March, 12:00
    const struct {
        plat::SystemTime stamp;
        std::int32_t seconds;
    } cases[] = {
        {{1, 1, 0, 1, 0, 0, 0, 0}, kLowest},
        {{1900, 1, 0, 1, 0, 0, 0, 0}, kLowest},
        {{2010, 3, 0, 5, 11, 59, 0, 0}, -60},
        {{2010, 3, 0, 5, 12, 1, 0, 0}, 60},
        {{2078, 3, 0, 24, 0, 0, 0, 0}, kHighest},   // just past 2^31 seconds
        {{9999, 12, 0, 31, 23, 59, 59, 999}, kHighest},
    };
    std::int32_t n = 0;
    for (const auto& c : cases) {
        GPSINFO fix = Fix(4800.0f + static_cast<float>(n), 'N', 100.0f, 'W', n);
        ++n;
        fix.timeStamp = c.stamp;
        fix.speed = 10.0f;
        const GPSTHING* thing = new GPSTHING(fix, section);
        EXPECT_EQ(thing->seconds, c.seconds) << c.stamp.year;
    }

    // The fixes at the two ends blend halfway at the section start.
    GPSINFO out{};
    GPSTHING::Interpolate(*GPSTHING::First(), *GPSTHING::Last(), 0.0, out);
    EXPECT_NEAR(Value(out.latitude), 4802.5f, 2e-3);
    g_TrackingParams.arrayLength = 300;
    for (double t : {-1.0e12, 0.0, 30.0, 1.0e9, 1.0e12}) {
        SCOPED_TRACE(t);
        ASSERT_TRUE(GPSTHING::PositionAt(t, out));
        EXPECT_TRUE(std::isfinite(Value(out.latitude)));
    }
}
