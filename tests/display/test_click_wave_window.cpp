// The click waveform window: what it copies of a shown click, its views
// and pictures, the pop-up menu, the commands that act on the click itself
// (found again as the same record), a click without a waveform, the delay
// of the difference trace, and the text output.
#include "ClickFileFixture.h"
#include "ClickWaveFixture.h"
#include "DrawnTexts.h"
#include "display/ClickWaveTexts.h"
#include "model/ClickFileStream.h"
#include "model/OpenFileState.h"
#include "model/SectionPoint.h"
#include "platform/gdi/RecordingContext.h"
#include "platform/ui/PopupMenu.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace {

using namespace disptest;

// Longer than the 88 samples of the usual delay but shorter than the 882 of a 20 ms delay, so the
// delay test can reach both a filled and an empty trace.
constexpr int kFrames = 600;

// The texts and check marks of a menu, separators as "-".
std::vector<std::string> Items(const plat::PopupMenu& menu)
{
    std::vector<std::string> items;
    // An id of 0 marks a separator, and a leading "*" a checked item, so one string comparison
    // covers order, text and check marks.
    for (const plat::PopupItem& item : menu.items())
        items.push_back(item.id == 0 ? "-" : (item.checked ? "*" : "") + item.text);
    return items;
}

// Whether any pixel of the pane's buffer has that colour.
bool PaneShows(ClickPlot& pane, plat::ColourRef colour)
{
    // The back buffer is searched for an exact match, so the pane has to have painted before this
    // is called; a blended pixel would not count.
    for (int y = 0; y < pane.clientHeight(); ++y)
        for (int x = 0; x < pane.clientWidth(); ++x)
            if (pane.bufferPixel(x, y) == colour)
                return true;
    return false;
}

std::string ReadFile(const std::filesystem::path& path)
{
    // A file that cannot be opened yields an empty string, so a comparison with the expected text
    // fails and nothing is thrown.
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class ClickWaveWindow : public ClickWaveTest {
protected:
    // The start sample 3329550 is 75.5 s at 44100 samples per second. Process() lets the window
    // take in the click and paint, so callers can read its state and pixels at once.
    OldClick* ShowBurst(std::int32_t number = 7, int late = 3)
    {
        OldClick* click = LinkFrames(BurstFrames(kFrames, 120, late, 9000.0), 3329550, number,
                                     static_cast<std::int16_t>(late));
        click->Show(false);
        Process();
        return click;
    }
    // A shown click with an IPI, in event 4 of colour 2.
    OldClick* ShowLabelledBurst()
    {
        OldClick* click = ShowBurst();
        click->HeaderSet(1).IPI = 100;
        click->HeaderSet(1).EventColour = 2;
        click->HeaderSet(1).EventId = 4;
        // The window works on its own copy of the header, so the fields changed after the first
        // Show reach it only by showing the click again.
        click->Show(false);
        Process();
        return click;
    }
};

TEST_F(ClickWaveWindow, ShowsTheClickInEachViewAndFiltered)
{
    g_DisplayParams.waveTimeFormat = 1;
    g_DisplayParams.waveTickUnit = 1;
    g_DisplayParams.waveTickSpacing = 1;
    OldClick* click = ShowLabelledBurst();
    ASSERT_TRUE(Wave().HasFrames());
    EXPECT_EQ(Wave().FrameCount(), kFrames);
    EXPECT_EQ(Wave().Number(), 7);
    EXPECT_EQ(Wave().Peak(), std::max(Copy(click->Header().Peak0), Copy(click->Header().Peak1)));
    EXPECT_EQ(Wave().Panes(), 2);
    EXPECT_EQ(Wave().ShownEnd(), 3329550u + kFrames);
    EXPECT_FALSE(Wave().Envelope().empty());
    // Blue and red are the pens of the two channels and green that of the difference trace, so the
    // colours found in the pane tell which traces were drawn.
    const std::array<plat::ColourRef, 3> pens{plat::rgb(0, 0, 255), plat::rgb(255, 0, 0), plat::rgb(0, 255, 0)};
    EXPECT_TRUE(PaneShows(Pane(), pens[0]) && PaneShows(Pane(), pens[1]));
    EXPECT_FALSE(PaneShows(Pane(), pens[2])) << "no difference trace in the normal view";
    Grab("click_wave_normal");

    struct ViewCase {
        std::uint32_t command;
        int panes;
        bool channels, difference;
        const char* picture;
    };
    for (const ViewCase& c : {ViewCase{CmWavePhaseDelayedView, 1, false, true, "click_wave_phase_delayed"},
                              ViewCase{CmWaveBoth, 3, true, true, "click_wave_both"}}) {
        Command(c.command);
        EXPECT_EQ(Wave().Panes(), c.panes) << c.picture;
        ASSERT_NE(Wave().Difference(), nullptr);
        // This delay is not the 3 samples between the channels of the burst. It comes from the
        // largest possible delay, 2 ms at 44100 samples per second: 88.2, hence 88.
        EXPECT_EQ(Wave().Difference()->delay, 88);
        EXPECT_EQ(PaneShows(Pane(), pens[0]), c.channels) << c.picture;
        EXPECT_EQ(PaneShows(Pane(), pens[2]), c.difference) << c.picture;
        Grab(c.picture);
    }
    Command(CmWaveNormalStereoView);
    Command(CmWaveViewFiltered);
    EXPECT_EQ(g_DisplayParams.waveFiltered, 1);
    // Filtering may overshoot, yet the result still has to fit a 16-bit sample.
    EXPECT_LE(Wave().Peak(), 32767);
    Grab("click_wave_filtered");
}

// At every size of the window the texts above, below and beside the
// traces, and those in the pane, stand apart and inside their window: what
// does not fit is left out, and a large window shows them all.
TEST_F(ClickWaveWindow, NoTextRunsIntoAnotherOrOutOfTheWindowAtAnySize)
{
    g_DisplayParams.waveTimeFormat = 1;
    ShowLabelledBurst();
    // Each text is checked against the window's edges and against those before it, which covers
    // every pair once.
    const auto expectApart = [](const std::vector<DrawnText>& texts, int width, int height) {
        for (std::size_t i = 0; i < texts.size(); ++i) {
            const DrawnText& t = texts[i];
            EXPECT_TRUE(t.left >= 0 && t.right <= width && t.top >= 0 && t.bottom <= height) << t.text;
            for (std::size_t j = 0; j < i; ++j)
                EXPECT_FALSE(Overlap(t, texts[j])) << t.text << " / " << texts[j].text;
        }
    };
    for (const std::uint32_t view : {CmWaveNormalStereoView, CmWaveBoth}) {
        Command(view);
        for (const auto& [width, height] : {std::pair{820, 440}, std::pair{400, 220}, std::pair{240, 150},
                                           std::pair{170, 110}}) {
            // The trace names the view and the size, since the same assertions run for eight
            // combinations.
            SCOPED_TRACE(std::to_string(view) + ": " + std::to_string(width) + " x " + std::to_string(height));
            Wave().setGeometry(0, 0, width, height);
            Process();
            // A recording context keeps the text calls instead of pixels, so the rectangles of the
            // texts can be compared directly.
            plat::RecordingContext frame;
            Wave().DrawHeader(frame);
            const std::vector<DrawnText> texts = TextsDrawn(frame);
            expectApart(texts, Wave().Client().clientWidth(), Wave().Client().clientHeight());
            // The pane has its own coordinates and is recorded apart from the header, with its own
            // width and height as limits.
            plat::RecordingContext pane;
            Pane().paint(pane, {0, 0, Pane().clientWidth(), Pane().clientHeight()});
            expectApart(TextsDrawn(pane), Pane().clientWidth(), Pane().clientHeight());
            if (width == 820) {
                std::vector<std::string> shown;
                for (const DrawnText& t : texts)
                    shown.push_back(t.text);
                // Leaving texts out would satisfy the checks above even if nothing were drawn. The
                // largest size therefore pins the full count, with one text more when the
                // difference band is shown.
                EXPECT_EQ(shown.size(), view == CmWaveBoth ? 9u : 8u) << testing::PrintToString(shown);
            }
        }
    }
}

TEST_F(ClickWaveWindow, PopupChecksFollowTheFlagsAndClearIpiComesAndGoes)
{
    OldClick* click = ShowBurst();
    // The expected menu with default settings: normal view, no filter, and cross-correlation,
    // which is measurement mode 0. The click has no IPI yet, so the last group is absent.
    const std::vector<std::string> plain{
        "*&Normal Stereo View", "&Phase Delayed View", "&Both", "-", "&View Filtered", "-", "&Label Click...",
        "&Play Click...", "&Write to File...", "-", "&No Measurements", "&Line Measurement", "*Cross &Correlation"};
    EXPECT_EQ(Items(Wave().BuildPopupMenu()), plain);

    g_DisplayParams.wavePhaseDelayed = 1;
    g_DisplayParams.waveFiltered = 1;
    g_DisplayParams.waveMeasurement = 1;
    std::vector<std::string> items = Items(Wave().BuildPopupMenu());
    EXPECT_EQ(items[0], "&Normal Stereo View");
    EXPECT_EQ(items[1], "*&Phase Delayed View");
    EXPECT_EQ(items[4], "*&View Filtered");
    EXPECT_EQ(items[11], "*&Line Measurement");
    // The flags of the previous step are wiped, so that the checks on Both and No Measurements
    // depend only on the two fields set next.
    g_DisplayParams = DisplayParams{};
    g_DisplayParams.waveBothViews = 1;
    g_DisplayParams.waveMeasurement = 2;
    items = Items(Wave().BuildPopupMenu());
    EXPECT_EQ(items[2], "*&Both");
    EXPECT_EQ(items[10], "*&No Measurements");
    g_DisplayParams = DisplayParams{};

    click->SetIpi(100);
    click->Show(false);
    items = Items(Wave().BuildPopupMenu());
    // The two extra entries are a separator and the item itself.
    ASSERT_EQ(items.size(), plain.size() + 2);
    EXPECT_EQ(items.back(), "&Clear ipi");
    // Chosen from the pop-up as the user would.
    const auto previous = plat::PopupMenu::setChooser([](const auto&) { return CmWaveClearIpi; });
    Pane().mouseDown({{40, 40}, plat::MouseButton::Right, plat::KsRightButton});
    plat::PopupMenu::setChooser(previous);
    Process();
    EXPECT_EQ(Copy(click->Header().IPI), 0);
    // Clearing must also mark the header set as modified, because the change is made to the click
    // and not just to the window's copy.
    EXPECT_TRUE(click->IsModified(ModifiedSet1));
    EXPECT_EQ(Items(Wave().BuildPopupMenu()), plain) << "the item is gone after use";
}

TEST_F(ClickWaveWindow, MeasurementCommandsCheckTheMainMenu)
{
    // Mode 2 is none, 1 is lines, 0 is cross-correlation; the order of the menu runs against the
    // numbers.
    for (auto [command, mode] : {std::pair{CmWaveNoMeasurements, 2}, {CmWaveLineMeasurement, 1},
                                 {CmWaveCrossCorrelation, 0}}) {
        Command(command);
        EXPECT_EQ(g_DisplayParams.waveMeasurement, mode);
        // The three items act as a radio group: checking one has to clear the other two.
        for (std::uint32_t id : {112u, 113u, 114u})
            EXPECT_EQ(frame_->isCommandChecked(id), id == command) << id;
    }
}

TEST_F(ClickWaveWindow, FilterOffForAClickThatLeftMemoryWarnsAndKeepsTheFilteredSamples)
{
    ShowBurst();
    Command(CmWaveViewFiltered);
    // A copy of its own, because the window's frames may be replaced by the command under test.
    const std::vector<std::int16_t> filtered(Wave().Frames().begin(), Wave().Frames().end());
    // Turning the filter off needs the unfiltered samples of the click itself. With the click gone
    // the window has only its filtered copy, so it warns and leaves that on view.
    OldClick::DeleteAll();
    Command(CmWaveViewFiltered);
    ASSERT_EQ(answers_->shown().size(), 1u);
    EXPECT_EQ(answers_->shown()[0].text, "Can't redisplay this Click in its un-filtered form");
    EXPECT_EQ(answers_->shown()[0].caption, "Warning...");
    EXPECT_TRUE(std::equal(filtered.begin(), filtered.end(), Wave().Frames().begin()));
}

TEST_F(ClickWaveWindow, TheSameNumberInAnotherSectionOrFileIsNotTheShownClick)
{
    ClickFileFixture first(home_ / "first.clk");
    // Two sections in one file, so that a click number can occur twice without changing file.
    first.Section(44100 * 60);
    first.Section(44100 * 60);
    first.Open(1);
    OldClick* shown = ShowBurst(5);
    EXPECT_EQ(Wave().FindShownClick(), shown);
    // The shown click leaves memory while the window goes on showing its copy; from here a search
    // can only meet other clicks.
    OldClick::DeleteAll();

    g_CurrentSection = FindSection(2);
    // Same number and same start sample as the shown click. Only the section tells the two records
    // apart.
    OldClick* other = LinkFrames(BurstFrames(kFrames, 100, 2, 4000.0), 3329550, 5);
    other->SetIpi(50);
    // The modified flags are cleared, so a flag found set below could only come from the clear
    // command hitting the wrong click.
    other->SetModified(ModifiedSet1 | ModifiedSet2, false);
    EXPECT_EQ(Wave().FindShownClick(), nullptr) << "section 2's click 5 is not section 1's";
    Command(CmWaveClearIpi);
    EXPECT_EQ(Copy(other->Header().IPI), 50) << "clear ipi changed nothing";
    EXPECT_FALSE(other->IsModified(ModifiedSet1));

    // The second file also has a section 1, so number and section both match again and the file
    // alone has to decide.
    ClickFileFixture second(home_ / "second.clk");
    second.Section(44100 * 60);
    second.Open(1);
    g_CurrentSection = FindSection(1);
    EXPECT_EQ(Wave().FindShownClick(), nullptr) << "another file's click 5 is not the shown one";
}

TEST_F(ClickWaveWindow, AClickWithoutAWaveformShowsNoClick)
{
    ShowBurst();
    ASSERT_TRUE(Wave().HasFrames());
    OldClick* lost = OldClick::OldClickFromFile(0);
    // The header promises 400 samples and a peak, but there are no frames behind it. The window
    // has to go by the frames and not by the header.
    lost->HeaderSet(1).Samples = 400;
    lost->HeaderSet(1).Peak0 = 100;
    lost->LinkAsNewest();
    Wave().ShowClick(lost);
    Process();
    EXPECT_FALSE(Wave().HasFrames());
    EXPECT_TRUE(Wave().Envelope().empty());
    EXPECT_EQ(Wave().FindShownClick(), nullptr);
    // Clear ipi finds no click and stays silent, so the single message counted below belongs to
    // the write command.
    Command(CmWaveClearIpi);
    Command(CmWaveWriteToFile);
    ASSERT_EQ(answers_->shown().size(), 1u);
    EXPECT_EQ(answers_->shown()[0].text, "Can't find normal data");
    Grab("click_wave_no_waveform");
}

TEST_F(ClickWaveWindow, TheTraceFollowsANewDelayWithItsOwnLength)
{
    g_DisplayParams.waveBothViews = 1;
    ShowBurst();
    ASSERT_EQ(Wave().Difference()->delay, 88);
    // Each value pairs two samples 88 apart, which leaves 600 - 88 = 512.
    ASSERT_EQ(Wave().Difference()->values.size(), kFrames - 88u);
    // A shorter largest delay: the pane paints, the file is written and a
    // segment is marked with the new trace, never with a shorter old one.
    g_OfflineAnalysisParams.maxDelayMs = 0.5f;
    // No new click is passed: the window keeps the one it has and works out the trace again for
    // the changed delay. 0.5 ms is 22.05 samples, hence 22, and the trace grows to 578 values.
    Wave().ShowClick(nullptr);
    Pane().repaintNow();
    EXPECT_EQ(Wave().Difference()->delay, 22);
    EXPECT_EQ(Wave().Difference()->values.size(), kFrames - 22u);
    // And one longer than the click leaves an empty trace.
    g_OfflineAnalysisParams.maxDelayMs = 20.0f;
    Wave().ShowClick(nullptr);
    Pane().repaintNow();
    EXPECT_TRUE(Wave().Difference()->values.empty());
    // The middle of the third of three bands, where the empty trace would be.
    const int band2 = 5 * Pane().clientHeight() / 6;
    Drag({100, band2}, {200, band2});
    EXPECT_EQ(Pane().SegmentCount(), 0) << "an empty trace has no segments";
    const std::filesystem::path out = home_ / "both.txt";
    answers_->answerFile(out.string());
    Command(CmWaveWriteToFile);
    // With an empty trace the Both view writes the two channel columns and still succeeds.
    EXPECT_EQ(ReadFile(out), WaveTextLines(Wave().Frames(), {}, WaveView::Both));
    g_DisplayParams = DisplayParams{};
    g_DisplayParams.wavePhaseDelayed = 1;
    // The phase-delayed view has nothing else to write, so it is refused before the dialog; the
    // count of file requests stays at the one from the Both view.
    Command(CmWaveWriteToFile);
    ASSERT_EQ(answers_->shown().size(), 1u);
    EXPECT_EQ(answers_->shown()[0].text, "Can't find phase delayed data");
    EXPECT_EQ(answers_->shown()[0].caption, "Error...");
    EXPECT_EQ(answers_->fileRequests().size(), 1u) << "no file is asked for";
}

TEST_F(ClickWaveWindow, WriteToFileTakesANewNameAndTellsWhatFails)
{
    ShowBurst();
    const std::filesystem::path out = home_ / "new-click.txt";
    // The name must be unused beforehand, otherwise the test would not show that a new file is
    // accepted and created.
    ASSERT_FALSE(std::filesystem::exists(out));
    answers_->answerFile(out.string());
    Command(CmWaveWriteToFile);
    ASSERT_EQ(answers_->fileRequests().size(), 1u);
    const plat::FileDialogRequest request = answers_->fileRequests()[0];
    EXPECT_TRUE(request.save);
    EXPECT_EQ(request.folder, std::string(g_FileOptionParams.folder));
    EXPECT_EQ(request.defaultExtension, "txt");
    EXPECT_EQ(ReadFile(out), WaveTextLines(Wave().Frames(), {}, WaveView::Normal));
    EXPECT_TRUE(answers_->shown().empty()) << "success says nothing";

    // A missing folder makes the open itself fail.
    answers_->answerFile((home_ / "no-such-folder" / "x.txt").string());
    Command(CmWaveWriteToFile);
    ASSERT_EQ(answers_->shown().size(), 1u);
    EXPECT_EQ(answers_->shown()[0].text, "Cannot open output file " + (home_ / "no-such-folder" / "x.txt").string());
    EXPECT_EQ(answers_->shown()[0].caption, "Error");

    // A full disk is told, not passed over as a written file.
    answers_->answerFile("/dev/full");
    Command(CmWaveWriteToFile);
    ASSERT_EQ(answers_->shown().size(), 2u);
    EXPECT_EQ(answers_->shown()[1].caption + "|" + answers_->shown()[1].text, "Error|Error writing file /dev/full");

    answers_->answerFile(std::nullopt);
    // The trace is present in this view, so the count staying at 2 shows that cancelling is silent
    // and that the missing-data message did not appear either.
    Command(CmWavePhaseDelayedView);
    Wave().ShowClick(nullptr);
    Command(CmWaveWriteToFile);
    EXPECT_EQ(answers_->shown().size(), 2u) << "a cancelled dialog writes nothing and says nothing";
}

} // namespace
