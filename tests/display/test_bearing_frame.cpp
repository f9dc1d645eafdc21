// The frame of the bearing/time display: header texts, axis labels and
// title, the colour file and its default colours, and the look while the
// detector is behind.
#include "ClickFileFixture.h"
#include "DisplayTestSupport.h"
#include "acquisition/DetectionCommand.h"
#include "display/BearingTimeDisplay.h"
#include "display/BearingTimeWindow.h"
#include "display/ColourPalette.h"
#include "display/NightDay.h"
#include "platform/core/Seams.h"
#include "platform/gdi/RecordingContext.h"
#include "platform/ui/Application.h"
#include "platform/ui/Frame.h"
#include "platform/ui/MdiClient.h"
#include "platform/ui/WindowGrab.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <vector>

namespace {

using disptest::DisplayTest;

using disptest::Bytes;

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
        {1, "Section - 01:02:05.500 s", "Section - 01:02:05.500 s"},
        {2, "UTC - ", "13:02:05.5  Section - 01:02:05.500 s   "},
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
        int bytes;
        int fromFile;   // entries taken from the file
    };
    const Case cases[] = {
        {"whole file", 100, 25},
        {"40 bytes", 40, 10},
        {"longer file", 120, 25},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Bytes bytes(static_cast<std::size_t>(c.bytes));
        for (std::size_t i = 0; i < bytes.size(); ++i)
            bytes[i] = static_cast<unsigned char>(i % 4 == 3 ? 0 : i + 1);
        WriteAll(ColourFilePath(), bytes);
        ColourPalette.fill(0x123456);
        EXPECT_TRUE(ReadColourFile());
        for (int k = 0; k < kPaletteSize; ++k) {
            const auto b = static_cast<plat::ColourRef>(4 * k + 1);
            const plat::ColourRef expected = k < c.fromFile ? (b | (b + 1) << 8 | (b + 2) << 16) : 0;
            EXPECT_EQ(ColourPalette[static_cast<std::size_t>(k)], expected) << k;
        }
        EXPECT_TRUE(answers_->shown().empty());
    }
}

// A new settings folder has no colour file: the default colours are taken
// and kept in a new file, without a word.
TEST_F(FrameTest, AMissingColourFileIsMadeWithTheDefaultColours)
{
    ASSERT_FALSE(std::filesystem::exists(ColourFilePath()));
    ColourPalette.fill(0x123456);
    EXPECT_TRUE(ReadColourFile());
    EXPECT_TRUE(answers_->shown().empty());
    EXPECT_EQ(ColourPalette, DefaultColourPalette);
    EXPECT_EQ(disptest::FileBytes(ColourFilePath()).size(), 100u);
    ColourPalette.fill(0x123456);
    ASSERT_TRUE(ReadColourFile());
    EXPECT_EQ(ColourPalette, DefaultColourPalette);
}

// Relative luminance of a 0x00BBGGRR colour, for contrast ratios.
double Luminance(plat::ColourRef colour)
{
    double sum = 0.0;
    const double weights[] = {0.2126, 0.7152, 0.0722};
    for (int i = 0; i < 3; ++i) {
        const double c = static_cast<double>((colour >> (8 * i)) & 0xFF) / 255.0;
        sum += weights[i] * (c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4));
    }
    return sum;
}

double Contrast(plat::ColourRef a, plat::ColourRef b)
{
    const double la = Luminance(a);
    const double lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// How far apart two colours lie in red, green and blue.
double Distance(plat::ColourRef a, plat::ColourRef b)
{
    double sum = 0.0;
    for (int i = 0; i < 3; ++i) {
        const double d = static_cast<double>((a >> (8 * i)) & 0xFF) - static_cast<double>((b >> (8 * i)) & 0xFF);
        sum += d * d;
    }
    return std::sqrt(sum);
}

// Clicks in no event are black by day (night draws them white); every event
// colour stands well apart from the others and shows on the day's white pane, on the
// night's black one, and under the legend's black numbers.
TEST_F(FrameTest, TheDefaultColoursAreDistinctAndReadableByDayAndByNight)
{
    EXPECT_EQ(DefaultColourPalette[0], plat::colours::Black);
    for (int k = 1; k < kPaletteSize; ++k) {
        const plat::ColourRef colour = DefaultColourPalette[static_cast<std::size_t>(k)];
        EXPECT_GE(Contrast(colour, plat::colours::White), 2.5) << k;
        EXPECT_GE(Contrast(colour, plat::colours::Black), 2.5) << k;
        for (int j = 0; j < k; ++j)
            EXPECT_GE(Distance(colour, DefaultColourPalette[static_cast<std::size_t>(j)]), 50.0) << j << " " << k;
    }
}

// A colour file that is there but cannot be opened is reported with its
// full path and left as it is; the colours stay black.
TEST_F(FrameTest, AColourFileThatCannotBeOpenedIsReportedWithItsPath)
{
    const std::filesystem::path path = ColourFilePath();
    using Make = void (*)(const std::filesystem::path&);
    const std::pair<const char*, Make> cases[] = {
        {"a link to itself", [](const std::filesystem::path& p) { std::filesystem::create_symlink(p.filename(), p); }},
        {"a folder", [](const std::filesystem::path& p) { std::filesystem::create_directory(p); }},
    };
    for (const auto& [what, make] : cases) {
        SCOPED_TRACE(what);
        answers_->clear();
        make(path);
        const auto type = std::filesystem::symlink_status(path).type();
        ColourPalette.fill(0x123456);
        EXPECT_FALSE(ReadColourFile());
        const auto shown = answers_->shown();
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0].text, "Unable to open colour file: " + path.string());
        EXPECT_EQ(shown[0].caption, "Bearing display");
        EXPECT_EQ(ColourPalette, PaletteColours{});
        EXPECT_EQ(std::filesystem::symlink_status(path).type(), type);
        std::filesystem::remove(path);
    }
}

// A new settings folder and a new click file: the display window opens
// without a message, its legend boxes in the default colours and its
// clicks in their events' colours.
TEST_F(FrameTest, ANewSettingsFolderShowsColouredLegendBoxes)
{
    ASSERT_FALSE(std::filesystem::exists(ColourFilePath()));
    disptest::ClickFileFixture file(home_ / "new.clk");
    file.Section(44100 * 30);
    for (std::uint32_t i = 0; i < 120; ++i) {
        ClickHeader header;
        header.StartSample = 44100u / 2 + i * 9000u;
        header.Samples = 100;
        header.Peak0 = header.Peak1 = 6000;
        header.Delay = static_cast<std::int16_t>(static_cast<int>(i % 24) - 12);
        header.EventColour = static_cast<std::uint8_t>(i % 25);
        header.EventId = header.EventColour;
        file.Click(header);
    }
    file.Open(1);

    NightDayInit();
    plat::Frame frame("Velmora Click", std::make_unique<plat::MdiClient>());
    frame.show(plat::ShowCommand::Normal);
    BearingTimeDisplay& display = BearingTimeDisplay::Create(frame.client(), "Bearing / Time display");
    display.Window()->setGeometry(0, 0, 1100, 520);
    display.UpdateDisplay(2);
    plat::Application::instance()->processEvents();

    EXPECT_TRUE(answers_->shown().empty());
    ASSERT_TRUE(display.legendBoxesValid);
    const BearingFrameWindow& window = static_cast<BearingTimeWindow*>(display.Window())->Frame();
    for (int k = 0; k < kPaletteSize; ++k) {
        const plat::Rect box = display.legendBoxes[static_cast<std::size_t>(k)];
        EXPECT_EQ(window.bufferPixel(box.left + 3, box.top + 3), DefaultColourPalette[static_cast<std::size_t>(k)]) << k;
    }
    EXPECT_TRUE(plat::grabWindowToPng(display.Handle(), std::string(VELMORA_BUILD_DIR) + "/bearing_new_settings.png"));
    delete &display;
}

TEST_F(FrameTest, WritingTheColourFileKeepsALongerFilesTail)
{
    WriteAll(ColourFilePath(), Bytes(120, 0xEE));
    for (int k = 0; k < kPaletteSize; ++k)
        ColourPalette[static_cast<std::size_t>(k)] = 0x010203u * static_cast<plat::ColourRef>(k);
    ASSERT_TRUE(WriteColourFile());
    const Bytes bytes = disptest::FileBytes(ColourFilePath());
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
