/*
 * Checks the wording of the short status texts, character by character, padding and spelling
 * included. Each test passes fixed values straight to the text functions and compares the results,
 * so no window or device is needed. The only process-wide state changed is the numeric locale,
 * which the last test puts back.
 */
#include "model/ApplicationMode.h"
#include "app/NmeaStatusText.h"
#include "app/StatusTexts.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstring>

namespace {

TEST(ApplicationMode, TextsAndBusy)
{
    EXPECT_EQ(ModeText(4096, 44100), "Makeing map of click data file");
    // The rate is given in Hz and shown in kHz with one decimal, padded to five characters: 44100
    // gives " 44.1" and 8000 gives "  8.0", hence the extra spaces.
    EXPECT_EQ(ModeText(256, 44100), "Playing back clicks at  44.1 kHz");
    EXPECT_EQ(ModeText(65536, 8000), "Playing back orginal WAV file at   8.0 kHz");
    EXPECT_EQ(ModeText(1, 0), "Idle");
    EXPECT_EQ(ModeText(0, 0), "No File");
    EXPECT_EQ(ModeText(16384, 0), "Unknown mode");
    // 3 is 1 and 2 together: a mode is matched as a whole value, so a mixture gets no text of its
    // own.
    EXPECT_EQ(ModeText(3, 0), "Unknown mode");

    for (int mode : {0, 1, -1})
        EXPECT_FALSE(IsBusyMode(mode)) << mode;
    // Busy does not depend on having a text: 16384 reads "Unknown mode" above and still counts as
    // busy.
    for (int mode : {2, 8, 16384, 65536})
        EXPECT_TRUE(IsBusyMode(mode)) << mode;
}

TEST(NmeaStatus, GadgetTexts)
{
    struct Case {
        std::uint32_t status;
        const char* source;
        const char* state;
    };
    const Case cases[] = {
        {1, "NMEA Server", "Programme idle"},   {2, "NMEA Server", "OK"},
        {64, "NMEA Server", "Reading data"},    {16384, "NMEA Server", "No programme"},
        {0x40000, "NMEA Server", "Comm Timeout"}, {0x80000, "NMEA Server", "Comms error"},
        {0x200000, "NMEA Server", "Unknown Error"}, {0x400000, "NMEA Error", "DDE Error"},
        {0x800000, "NMEA Server", "Unknown error"}, {0, "NMEA Server", "Unknown error"},
    };
    for (const Case& c : cases) {
        NmeaStatusText text = NmeaStatusTexts(c.status);
        EXPECT_STREQ(text.source, c.source) << c.status;
        EXPECT_STREQ(text.state, c.state) << c.status;
    }
}

TEST(StatusTexts, GpsSectionsAndInputDevice)
{
    EXPECT_EQ(GpsGadgetTexts(nullptr), std::make_pair(std::string("No GPS Data"), std::string("No GPS Data")));

    GPSINFO fix;
    fix.valid = 1;
    // Degrees and minutes share one number, degrees times 100 plus minutes: 5030.25 is 50 degrees
    // 30.25 minutes, and 412.5 is 4 degrees 12.5 minutes.
    fix.latitude = 5030.25f;
    // Two bytes take the letter and its terminating zero.
    std::memcpy(fix.latitudeLetter, "N", 2);
    fix.longitude = 412.5f;
    std::memcpy(fix.longitudeLetter, "W", 2);
    // The course loses its fraction without rounding, 123.9 showing as 123, and is padded with
    // zeros to three digits.
    fix.course = 123.9f;
    fix.speed = 10.44f;
    auto [position, heading] = GpsGadgetTexts(&fix);
    EXPECT_EQ(heading, "Heading 123  Speed 10.4");
    EXPECT_EQ(position, "50\u00b0 30.250\u00b4N     04\u00b0 12.500\u00b4W");
    fix.course = 5.0f;
    EXPECT_EQ(GpsGadgetTexts(&fix).second, "Heading 005  Speed 10.4");
    // A course no integer holds, as a damaged file may give, shows as the
    // number it is.
    fix.course = 3e38f;
    EXPECT_EQ(GpsGadgetTexts(&fix).second, "Heading 300000000549775575777803994281145270272  Speed 10.4");

    EXPECT_EQ(SectionCountText(0, 0), "0/0");
    EXPECT_EQ(SectionCountText(1, 3), "1/3");

    EXPECT_EQ(InputDeviceText("Unknown Device", 44100, false), "Unknown Device -  44.1 kHz");
    EXPECT_EQ(InputDeviceText("Unknown Device", 8000, true), "Unknown Device -   8.0 kHz  (External)");
    // An overlong device name is cut so that the whole text stays at 127 characters.
    EXPECT_EQ(InputDeviceText(std::string(200, 'x'), 44100, false).size(), 127u);
}

// The desktop's locale must not turn the decimal point into a comma.
TEST(StatusTexts, NumbersIgnoreTheLocale)
{
    const char* previous = std::setlocale(LC_NUMERIC, nullptr);
    // Copied because a later setlocale call may overwrite the string it returned.
    std::string saved = previous ? previous : "C";
    if (!std::setlocale(LC_NUMERIC, "de_DE.UTF-8") && !std::setlocale(LC_NUMERIC, "fr_FR.UTF-8"))
        GTEST_SKIP() << "no locale with a decimal comma installed";
    // A non-fatal check, so a failure still reaches the line that restores the locale.
    EXPECT_EQ(ModeText(256, 44100), "Playing back clicks at  44.1 kHz");
    std::setlocale(LC_NUMERIC, saved.c_str());
}

} // namespace
