// Numbers written through the pictures the forms and the pop-up use.
#include "app/NumberPicture.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>

namespace {

TEST(NumberPicture, DigitsPointAndTextAsThePictureSays)
{
    const struct {
        double value;
        const char* picture;
        const char* text;
    } cases[] = {
        {5.25, "00.0", "05.3"},
        {123.45, "00.0", "123.5"},   // more whole digits than the picture
        {0.0, "00.0", "00.0"},
        {-3.14, "00.0", "-03.1"},
        {-0.01, "00.0", "00.0"},     // rounds to zero: no sign
        {2.0, "0.00##", "2.00"},
        {0.123456, "0.00##", "0.1235"},
        {0.1, "0.00##", "0.10"},
        {0.873, " (.00)", " (.87)"},
        {12.34, "Length #.#s", "Length 12.3s"},
        {12.0, "#.#s", "12s"},        // no decimals left: no point
        {0.5, "#.#s", ".5s"},
        {3.456, "IPI 00.00 ms", "IPI 03.46 ms"},
        {87.25, "00.0 dB", "87.3 dB"},
        {45.27, "00.0\u00B0 ", "45.3\u00B0 "},
        {42.0, "no digits", "no digits"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PictureText(c.value, c.picture), c.text) << c.value << " " << c.picture;
    EXPECT_EQ(PictureText(45.27, "00.0\u00B0 ") + PictureText(0.873, " (.00)"), "45.3\u00B0  (.87)");
}

TEST(NumberPicture, ThePointIsAPointWhateverTheLocale)
{
    const char* previous = std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
    EXPECT_EQ(PictureText(1.5, "0.0"), "1.5");
    EXPECT_EQ(PictureText(NAN, "0.0 dB"), "nan dB");
    if (previous)
        std::setlocale(LC_NUMERIC, "C");
}

} // namespace
