// The frame of the bearing/time display: header texts, axis labels and
// title, the colour file, and the look while the detector is behind.
#include "DisplayTestSupport.h"
#include "acquisition/DetectionCommand.h"
#include "display/BearingTimeDisplay.h"
#include "display/ColourPalette.h"
#include "platform/core/Seams.h"
#include "platform/gdi/RecordingContext.h"

#include <fstream>
#include <iterator>
#include <vector>

namespace {

using disptest::DisplayTest;

using Bytes = std::vector<unsigned char>;

Bytes ReadAll(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

void WriteAll(const std::filesystem::path& path, const Bytes& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

class FrameTest : public DisplayTest {
protected:
    void TearDown() override
    {
        g_FastStore = 0;
        DisplayTest::TearDown();
    }
};

TEST_F(FrameTest, HeaderTexts)
{
    g_SectionTime.start = {2010, 3, 5, 5, 12, 0, 0, 0};   // 12:00:00 on 5 March
    BearingTimeDisplay display;
    display.Plot().windowStart = static_cast<std::uint32_t>(3725.5 * 44100);
    struct Case {
        std::int16_t format;
        std::string starts, ends;
    };
    const Case cases[] = {
        {0, "UTC - ", "13:02:05.5"},
        {1, "Section - 01:02: 5.500 s", "Section - 01:02: 5.500 s"},
        {2, "UTC - ", "13:02:05.5  Section - 01:02: 5.500 s   "},
        {3, "", ""},
    };
    for (const Case& c : cases) {
        g_DisplayParams.timeShown = c.format;
        const std::string text = display.HeaderText();
        SCOPED_TRACE(text);
        EXPECT_EQ(text.rfind(c.starts, 0), 0u);
        ASSERT_GE(text.size(), c.ends.size());
        EXPECT_EQ(text.substr(text.size() - c.ends.size()), c.ends);
        if (c.format == 3) {
            EXPECT_TRUE(text.empty());
        }
    }
}

TEST_F(FrameTest, AxisLabelsAndTitle)
{
    struct Case {
        std::uint32_t axis;
        float maxIci;
        std::uint8_t filtered;
        std::array<std::string, 3> texts;
    };
    const Case cases[] = {
        {AxisBearing, 2.0f, 0, {"0", "180", "Bearing"}},
        {AxisIci, 0.005f, 0, {"5.0", "0.0", "Inter click interval ms"}},
        {AxisIci, 0.01f, 0, {"10.0", "0.0", "Inter click interval ms"}},
        {AxisIci, 2.0f, 0, {"2.0", "0.0", "Inter click interval (s)"}},
        {AxisAmplitude, 2.0f, 0, {"160", "80", "Peak Amplitude (dB)"}},
        {AxisAmplitude, 2.0f, 1, {"160", "80", "rms Amplitude (dB)"}},
    };
    BearingTimeDisplay display;
    for (const Case& c : cases) {
        g_DisplayParams.verticalAxis = c.axis;
        g_DisplayParams.maxIci = c.maxIci;
        g_DisplayParams.filteredAmplitudes = c.filtered;
        EXPECT_EQ(display.AxisTexts(), c.texts) << c.texts[2];
    }
}

TEST_F(FrameTest, ColourFile)
{
    struct Case {
        const char* what;
        int bytes;      // -1: no file
        int fromFile;   // entries taken from the file
        bool message;
    };
    const Case cases[] = {
        {"whole file", 100, 25, false},
        {"40 bytes", 40, 10, false},
        {"longer file", 120, 25, false},
        {"no file", -1, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        answers_->clear();
        std::filesystem::remove(ColourFilePath());
        if (c.bytes >= 0) {
            Bytes bytes(static_cast<std::size_t>(c.bytes));
            for (std::size_t i = 0; i < bytes.size(); ++i)
                bytes[i] = static_cast<unsigned char>(i % 4 == 3 ? 0 : i + 1);
            WriteAll(ColourFilePath(), bytes);
        }
        ColourPalette.fill(0x123456);
        EXPECT_EQ(ReadColourFile(), !c.message);
        for (int k = 0; k < kPaletteSize; ++k) {
            const auto b = static_cast<plat::ColourRef>(4 * k + 1);
            const plat::ColourRef expected = k < c.fromFile ? (b | (b + 1) << 8 | (b + 2) << 16) : 0;
            EXPECT_EQ(ColourPalette[static_cast<std::size_t>(k)], expected) << k;
        }
        const auto shown = answers_->shown();
        ASSERT_EQ(shown.size(), c.message ? 1u : 0u);
        if (c.message) {
            EXPECT_EQ(shown[0].text, "Unable to open colour file: \\SDXOLS.DAT");
            EXPECT_EQ(shown[0].caption, "Bearing display");
        }
    }
}

TEST_F(FrameTest, WritingTheColourFileKeepsALongerFilesTail)
{
    WriteAll(ColourFilePath(), Bytes(120, 0xEE));
    for (int k = 0; k < kPaletteSize; ++k)
        ColourPalette[static_cast<std::size_t>(k)] = 0x010203u * static_cast<plat::ColourRef>(k);
    ASSERT_TRUE(WriteColourFile());
    const Bytes bytes = ReadAll(ColourFilePath());
    ASSERT_EQ(bytes.size(), 120u);
    EXPECT_EQ(Bytes(bytes.begin() + 100, bytes.end()), Bytes(20, 0xEE));
    const auto written = ColourPalette;
    ColourPalette.fill(0);
    ASSERT_TRUE(ReadColourFile());
    EXPECT_EQ(ColourPalette, written);
    // Entry 1 is stored little-endian: red 03, green 02, blue 01.
    EXPECT_EQ(Bytes(bytes.begin() + 4, bytes.begin() + 8), (Bytes{3, 2, 1, 0}));
}

// While the detector is behind, new clicks neither scroll nor draw and the
// frame shows only the overflow text; the first click after it draws again.
TEST_F(FrameTest, BacklogLook)
{
    BearingTimeDisplay display;
    display.Layout(800, 460, 16, 8);
    g_FastStore = 1;
    OldClick* first = AddClick(44100, 90);
    display.NewClick(*first);
    EXPECT_TRUE(display.BacklogLook());
    EXPECT_EQ(display.ClickCount(), 0);
    plat::RecordingContext dc;
    display.Paint(dc);
    std::vector<std::string> text;
    for (const std::string& call : dc.drawingCalls())
        text.push_back(call);
    ASSERT_EQ(text.size(), 1u);
    EXPECT_NE(text[0].find("Buffer Overflowing: Clicks are saved and processing will be completed offline"),
              std::string::npos);

    g_FastStore = 0;
    OldClick* second = AddClick(2 * 44100, 90);
    display.NewClick(*second);
    EXPECT_FALSE(display.BacklogLook());
    EXPECT_EQ(display.ClickCount(), 1);
}

} // namespace
