// The power-spectrum correlation window: reference slots founded by a
// section load and merged by updates, clicks that leave memory while the
// window holds them, FFT-length changes, clicks without a spectrum, failed
// allocations, its frame texts, the text file and its pictures.
#include "DrawnTexts.h"
#include "PowerCorrFixture.h"

#include "app/SettingsCommandsDetection.h"
#include "display/BearingTimeDisplay.h"
#include "tests/support/ModalDialogAnswer.h"
#include "display/PrintfText.h"
#include "model/OpenFileState.h"

#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

#include <fstream>
#include <sstream>

namespace {

using disptest::ClickSpec;
using disptest::PowerCorrTest;

TEST_F(PowerCorrTest, ASectionLoadFoundsEachSlotWithItsOldestClickAndSelectsTheLastFounded)
{
    // The first number of each click is its start sample and the last its event colour, 0 meaning
    // unlabelled. Slots are founded in time order, 3 and then 5. The second click of event 3, at
    // 176400, finds its slot taken, so it neither replaces the founder nor becomes the current
    // reference.
    Section(10.0, {{44100, 80.0, 0}, {88200, 80.0, 3}, {132300, 82.0, 5}, {176400, 84.0, 3}, {220500, 60.0, 0}});
    ShowWithSpectrum();
    const std::vector<OldClick*> clicks = Clicks();
    ASSERT_EQ(clicks.size(), 5u);
    EXPECT_EQ(Window().Reference(3), clicks[1]) << "the oldest click of event 3";
    EXPECT_EQ(Window().Reference(5), clicks[2]);
    for (int colour : {0, 1, 2, 4, 6, 24, 25})
        EXPECT_EQ(Window().Reference(colour), nullptr) << colour;
    EXPECT_EQ(Window().ReferenceEventNumber(), 5u) << "the last slot founded is the current reference";
    EXPECT_EQ(Window().Slot(3)->start, 88200u);
}

// Founding the slots of a loaded section paints the window and its pane
// once, whatever the number of slots founded.
TEST_F(PowerCorrTest, FoundingASectionsSlotsPaintsTheWindowOnce)
{
    std::vector<ClickSpec> specs;
    // One click for each of twelve events, half a second apart, so a repaint for each slot would
    // show up as twelve paints.
    for (std::uint16_t colour = 1; colour <= 12; ++colour)
        specs.push_back({44100u * colour / 2, 60.0 + colour, colour});
    Section(10.0, specs);
    ShowWithSpectrum();
    // Loading and showing have painted already. The counters start from zero here so that they
    // measure the refresh alone.
    Window().Client().resetPaintStats();
    Window().Pane().resetPaintStats();
    Display().RefreshPowerCorrReferences();
    EXPECT_EQ(Window().Client().paintCount(), 1);
    EXPECT_EQ(Window().Pane().paintCount(), 1);
    EXPECT_EQ(Window().ReferenceEventNumber(), 12u);
    EXPECT_EQ(Window().Reference(1), Clicks()[0]);
    GrabSpectrum("power_spectrum_founded");
}

TEST_F(PowerCorrTest, UpdateReferenceBlendsSpectrumBearingAndStart)
{
    OpenSpectrumWindow();
    // The update weight a at both ends and in the middle: 0 keeps the old spectrum, 1 replaces it,
    // 0.5 mixes the two.
    for (const float a : {0.0f, 0.5f, 1.0f}) {
        // Each weight starts without clicks or slots; otherwise slot 4 would still be founded from
        // the previous pass.
        OldClick::DeleteAll();
        Window().ClearReferences();
        g_OfflineIdParams.spectrumUpdate = a;
        OldClick* founder = BurstClick(1000, 12.0, 4, 60.0);
        OldClick* next = BurstClick(50000, 25.0, 4, 120.0);
        Window().SetReference(founder);
        // Copied by value, because the update overwrites the slot's spectrum in place of handing
        // out a new one to compare with.
        const std::vector<float> before = *Window().Slot(4)->spectrum;
        const float bearingBefore = Window().Slot(4)->bearing;
        Window().UpdateReference(next);
        // The old content fades slightly even without new input: a = 0 gives f = 0.99999 and a =
        // 0.5 gives 0.499995, so f + a stays just under 1 until a = 1 makes f zero.
        const float f = (1.0f - a) * 0.99999f;
        const ReferenceSlot& slot = *Window().Slot(4);
        // The update leaves the click it was given as the shown one, so its spectrum can be read
        // here as the new share of the blend.
        const std::span<const float> shown = Window().ShownSpectrum();
        ASSERT_EQ(slot.spectrum->size(), before.size());
        // A step of 37 samples 14 of the 512 bins, from 0 to 481, which spreads the check over the
        // spectrum without a comparison for each bin.
        for (std::size_t i = 0; i < before.size(); i += 37)
            EXPECT_FLOAT_EQ((*slot.spectrum)[i], f * before[i] + a * shown[i]) << "a " << a << " bin " << i;
        EXPECT_NEAR(slot.bearing, f * bearingBefore + a * Window().Shown().bearing, 1e-3) << a;
        // The start isn't blended: it is taken over whole from the newer click, even when a is 0
        // and the spectrum hardly changes.
        EXPECT_EQ(slot.start, 50000u);
        EXPECT_EQ(slot.click.click, founder) << "the founder stays";
        EXPECT_EQ(Window().ReferenceStart(), 50000u) << "the slot is selected again";
    }
    OldClick* unlabelled = BurstClick(90000, 12.0, 0);
    const std::vector<float> kept = *Window().Slot(4)->spectrum;
    Window().SetReference(unlabelled);
    Window().UpdateReference(unlabelled);
    EXPECT_EQ(*Window().Slot(4)->spectrum, kept) << "colour code 0 founds and updates nothing";
    // Slots count from 1, and slot 4, filled by the last pass of the loop, must be the only one in
    // use.
    for (int k = 1; k <= kReferenceSlots; ++k)
        EXPECT_EQ(Window().Slot(k)->Empty(), k != 4) << k;
}

TEST_F(PowerCorrTest, ClicksLeavingMemoryAreForgottenAndStillCompare)
{
    // Two sections: moving on deletes every click of the first while one is
    // shown, one is seeded and one founded the current reference.
    Section(5.0, {{44100, 80.0, 3}, {88200, 81.0, 0}, {132300, 82.0, 0}});
    Section(5.0, {{22050, 70.0, 0}, {66150, 71.0, 6}});
    ShowWithSpectrum();
    std::vector<OldClick*> clicks = Clicks();
    Window().ShowClick(clicks[1]);
    Window().SetTestClick(clicks[2]);
    Window().SetCompareClick(clicks[1]);
    // Read while the compared click is the shown one and both clicks exist, as a sign that the
    // comparison worked before the move.
    const float pcBefore = Window().Pc();
    EXPECT_GT(pcBefore, 0.9f);

    Display().CmNextSection();
    Process();
    // The old list now points at deleted clicks, so it must be read again before use.
    clicks = Clicks();
    ASSERT_EQ(clicks.size(), 2u);
    // The window keeps pointers to clicks it doesn't own. Each one has to be cleared when its
    // click is deleted, or the next paint or comparison would follow it into freed memory.
    EXPECT_EQ(Window().Shown().click, nullptr);
    EXPECT_EQ(Window().Seed().click, nullptr);
    EXPECT_EQ(Window().Compared().click, nullptr);
    EXPECT_EQ(Window().Reference(3), nullptr) << "section 2 has no event 3";
    // Loading the second section founds slot 6 from its labelled click, which also makes 6 the
    // current reference.
    EXPECT_EQ(Window().Reference(6), clicks[1]);
    EXPECT_EQ(Window().ReferenceEventNumber(), 6u);
    EXPECT_TRUE(Window().Shown().taken) << "the shown click's copies stay";
    EXPECT_GT(Window().Pc(), 0.0f) << "compared from its copies";
    EXPECT_TRUE(Has(FrameCalls(), "Test")) << "and still drawn";

    // A reference whose founder has gone still compares and updates.
    Window().ShowClick(clicks[0]);
    // This deletes both the shown click and the founder of slot 6. The slot's own copy of the
    // spectrum is what lets it be selected afterwards.
    OldClick::DeleteAll();
    EXPECT_EQ(Window().CurrentReference().click, nullptr);
    EXPECT_TRUE(Window().SelectReference(6));
    Window().ToggleWignerPlot();   // nothing shown in memory to hand over
    EXPECT_TRUE(Window().WignerOn());
}

TEST_F(PowerCorrTest, AnFftLengthChangeEmptiesTheSlotsAndTheNextLoadUsesTheNewLength)
{
    Section(5.0, {{44100, 80.0, 3}, {88200, 81.0, 0}});
    Section(5.0, {{22050, 70.0, 2}, {66150, 71.0, 0}});
    ShowWithSpectrum();
    ASSERT_FALSE(Window().Slot(3)->Empty());
    // A spectrum has half as many bins as the FFT has points: 1024 / 2 = 512.
    ASSERT_EQ(Window().SpectrumLength(), 512);

    // The length and its base-2 logarithm are separate settings and must change together: 2 to the
    // power 11 is 2048. The window isn't told; it notices the difference at its next use.
    g_OfflineAnalysisParams.fftLength = 2048;
    g_OfflineAnalysisParams.fftLog2 = 11;
    Display().CmNextSection();   // loads: every slot founded with 1024 values
    Process();
    EXPECT_EQ(Window().AllocatedFftLength(), 2048);
    EXPECT_EQ(Window().SpectrumLength(), 1024);
    // Spectra of different lengths can't be compared bin by bin, so the change empties the old
    // slots, and slot 2 is then founded from the new section at the new length.
    EXPECT_TRUE(Window().Slot(3)->Empty());
    ASSERT_FALSE(Window().Slot(2)->Empty());
    EXPECT_EQ(Window().Slot(2)->spectrum->size(), 1024u);

    // Each entry re-allocates first, whichever comes first after the change.
    using Entry = std::function<void(TPowerCorr&, OldClick*)>;
    // The lambdas share one signature so that a single loop can drive them. SelectReference needs
    // no click and ignores it.
    const std::pair<const char*, Entry> entries[] = {
        {"SetReference", [](TPowerCorr& w, OldClick* c) { w.SetReference(c); }},
        {"UpdateReference", [](TPowerCorr& w, OldClick* c) { w.UpdateReference(c); }},
        {"SetTestClick", [](TPowerCorr& w, OldClick* c) { w.SetTestClick(c); }},
        {"SetCompareClick", [](TPowerCorr& w, OldClick* c) { w.SetCompareClick(c); }},
        {"SelectReference", [](TPowerCorr& w, OldClick*) { w.SelectReference(2); }},
        {"AddReferenceIfEmpty", [](TPowerCorr& w, OldClick* c) { w.AddReferenceIfEmpty(c); }},
    };
    // Equal to the length now allocated, so the first pass flips to 256 and each pass after it
    // flips again. Every entry therefore meets buffers of the wrong length and has to replace them
    // itself.
    std::int16_t length = 2048;
    for (const auto& [name, entry] : entries) {
        length = static_cast<std::int16_t>(length == 2048 ? 256 : 2048);
        g_OfflineAnalysisParams.fftLength = length;
        // The logarithm follows the length: 11 for 2048 and 8 for 256.
        g_OfflineAnalysisParams.fftLog2 = static_cast<std::int16_t>(length == 2048 ? 11 : 8);
        entry(Window(), Clicks()[0]);
        EXPECT_EQ(Window().AllocatedFftLength(), length) << name;
        // Shown, seed and reference spectra must change size together, since the correlations walk
        // two of them in step.
        for (std::span<const float> s : {Window().ShownSpectrum(), Window().SeedSpectrum(), Window().ReferenceSpectrum()})
            EXPECT_EQ(s.size(), std::size_t(length / 2)) << name;
    }
}

TEST_F(PowerCorrTest, AClickWithoutASpectrumScoresZero)
{
    OpenSpectrumWindow();
    Window().SetReference(BurstClick(1000, 12.0, 2));
    // A click whose waveform cannot be had (no record in a file).
    OldClick* empty = OldClick::OldClickFromFile(0);
    empty->HeaderSet(1).Samples = 400;
    empty->LinkAsNewest();
    Window().ShowClick(empty);
    const std::span<const float> shown = Window().ShownSpectrum();
    // The shown spectrum must be zeroed, not left with the values of an earlier click, which would
    // give this one a score it hasn't earned.
    EXPECT_TRUE(std::all_of(shown.begin(), shown.end(), [](float v) { return v == 0.0f; }));
    // A zero spectrum has no length to normalise by, so the score has to be 0 and not the result
    // of 0 / 0.
    EXPECT_EQ(Window().Pc(), 0.0f);

    Window().SetTestClick(nullptr);
    EXPECT_EQ(Boxes(), std::vector<std::string>{"Error|No click defined"});
}

TEST_F(PowerCorrTest, AfterAFailedAllocationNoSpectrumWorkIsDone)
{
    // Set before the window opens, because opening it is what makes the first allocation.
    g_OfflineAnalysisParams.fftLength = -1024;   // a damaged settings block
    OpenSpectrumWindow();
    EXPECT_EQ(Boxes(), std::vector<std::string>{"Major crisis !|Can't allocate enough memory for \n power correlation tests"});
    EXPECT_FALSE(Window().BuffersExist());
    OldClick* click = BurstClick(1000, 12.0, 2);
    // Each call below would normally read or fill the spectra. Without buffers they must return
    // early, and those with a result must give false, zero or null.
    Window().ShowClick(click);
    Window().SetReference(click);
    Window().UpdateReference(click);
    Window().SetTestClick(click);
    Window().SetCompareClick(click);
    EXPECT_FALSE(Window().SelectReference(2));
    EXPECT_EQ(Window().TestCorrelation(), 0.0f);
    EXPECT_EQ(Window().GetCepstrum(), nullptr);
    // Painted only to show that drawing copes without buffers; the recorded calls don't matter.
    // The cepstrum pane is painted too, as it takes its data by another route.
    FrameCalls();
    PaneCalls();
    Graph().Command(CmPowerShowCepstrum);
    PaneCalls();
    // Boxes() gives the messages since it was last asked, so an empty list means that none of the
    // calls above reported the same failure again.
    EXPECT_TRUE(Boxes().empty()) << "one message, when the allocation failed";

    g_OfflineAnalysisParams.fftLength = 1024;
    // The failure isn't permanent: the window tries again once the length has changed, without
    // being closed and reopened.
    Window().ShowClick(click);
    EXPECT_TRUE(Window().BuffersExist()) << "a good length allocates again";
    EXPECT_EQ(Window().SpectrumLength(), 512);
}

TEST_F(PowerCorrTest, FrameTextsNameTheReferenceTheScoresAndTheScale)
{
    OpenSpectrumWindow();
    std::string calls = FrameCalls();
    EXPECT_TRUE(Has(calls, "\"1024 pt FFT\"")) << calls;
    // The right end of the frequency axis is half the sample rate: 44100 / 2 = 22050 Hz, shown in
    // whole kHz.
    EXPECT_TRUE(Has(calls, "\"22 kHz\""));
    EXPECT_TRUE(Has(calls, "\"Linear scale\""));
    // Scores need both a shown click and a reference, and neither exists yet.
    EXPECT_FALSE(Has(calls, "pc:"));
    EXPECT_TRUE(Has(PaneCalls(), "\"No spectrum data\""));
    Graph().Command(CmPowerShowCepstrum);
    EXPECT_TRUE(Has(PaneCalls(), "\"No spectrum data\"")) << "in both modes";
    EXPECT_FALSE(Has(FrameCalls(), "Cepstrum data")) << "no shown click";
    Graph().Command(CmPowerShowSpectrum);

    Window().SetReference(BurstClick(1000, 12.0, 7, 90.0));
    OldClick* shown = BurstClick(5410, 12.0, 0, 90.0);
    shown->Show(true);   // as the display path shows every click
    EXPECT_EQ(Window().Shown().click, shown);
    calls = FrameCalls();
    EXPECT_TRUE(Has(calls, "\"Reference (Event 7)\""));
    EXPECT_TRUE(Has(calls, "\"Test\""));
    // pc and p are read from the window, but bc is written out as 1, since both clicks are made
    // with the same 90.0. The text stops before the energy's value, which isn't checked here.
    const std::string scores = PrintfText("pc: %6.4f    bc: %5.3f    p: %5.3f     Energy: ", static_cast<double>(Window().Pc()), 1.0, static_cast<double>(Window().P()));
    EXPECT_TRUE(Has(calls, scores)) << calls;
    EXPECT_NEAR(Window().Pc(), 1.0f, 1e-4) << "the same tone";

    Window().CmLogarithmicScale();
    calls = FrameCalls();
    // The logarithmic scale replaces the linear one's name with its own unit and level marks, so
    // the old name must be gone.
    EXPECT_TRUE(Has(calls, "\"dB\""));
    EXPECT_TRUE(Has(calls, "\"-30\""));
    EXPECT_FALSE(Has(calls, "Linear scale"));

    Graph().Command(CmPowerShowCepstrum);
    EXPECT_TRUE(Has(FrameCalls(), PrintfText("\"Cepstrum data, click %d\"", Window().Shown().number)));
}

TEST_F(PowerCorrTest, TheCepstrumLabelsItsAxes)
{
    OpenSpectrumWindow();
    BurstClick(5410, 12.0, 0, 90.0)->Show(true);
    Graph().Command(CmPowerShowCepstrum);
    const std::string calls = FrameCalls();
    // 0 at the foot of the vertical axis; the delay at the right end of the
    // horizontal one, a quarter of the FFT length as the cursor reads it.
    EXPECT_TRUE(Has(calls, "\"0\"")) << calls;
    // For 1024 points this is index 256, which the cursor text turns into 2 * 256 / 44100 s, about
    // 11.61 ms.
    const int quarter = g_OfflineAnalysisParams.fftLength / 4;
    // Quotes are put at both ends so that the whole label must match, including the leading space
    // that the cursor text brings with it.
    EXPECT_TRUE(Has(calls, CepstrumCursorText(quarter, DisplaySampleRate()).insert(0, 1, '"') + "\"")) << calls;
    EXPECT_TRUE(Has(calls, PrintfText("\"Cepstrum data, click %d\"", Window().Shown().number)));
}

// The right end of a left-aligned text among the recorded calls, -1 when
// it was not drawn.
int TextRightEnd(const std::string& calls, const std::string& text)
{
    // The comma, quotes and closing bracket make this match a complete last argument, so "Test"
    // isn't found inside a longer text.
    const std::size_t at = calls.find(",\"" + text + "\")");
    if (at == std::string::npos)
        return -1;
    // Searching backwards from the text finds the call it belongs to. The 8 skips "TextOut(", and
    // stoi then reads x and stops at the comma. A text of four characters drawn at x = 100 ends at
    // 100 + 4 * charWidth.
    const std::size_t open = calls.rfind("TextOut(", at);
    return std::stoi(calls.substr(open + 8)) + static_cast<int>(text.size()) * plat::RecordingContext::charWidth;
}

TEST_F(PowerCorrTest, ASmallWindowLeavesOutTheScaleTextsThatWouldOverlapTheLegendsAndScores)
{
    // Fixed here because the "22 kHz" label is derived from it.
    g_InputWaveFormat.samplesPerSec = 44100;
    const struct {
        int width;
        bool scaleTexts;   // "1024 pt FFT", "22 kHz" and the energy after the scores
    } cases[] = {{720, true}, {320, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.width);
        OpenSpectrumWindow(c.width, 240);
        Window().SetReference(BurstClick(1000, 12.0, 7, 90.0));
        BurstClick(5410, 12.0, 0, 90.0)->Show(true);
        const std::string calls = FrameCalls();
        EXPECT_TRUE(Has(calls, "\"Reference (Event 7)\""));
        EXPECT_TRUE(Has(calls, "\"Test\""));
        // A text that wasn't drawn gives -1, which would satisfy this comparison, so its presence
        // is checked first.
        EXPECT_LE(TextRightEnd(calls, "Test"), c.width) << "the legend stays inside the window";
        EXPECT_TRUE(Has(calls, "pc: "));
        EXPECT_EQ(Has(calls, "\"1024 pt FFT\""), c.scaleTexts) << calls;
        EXPECT_EQ(Has(calls, "\"22 kHz\""), c.scaleTexts);
        EXPECT_EQ(Has(calls, "Energy: "), c.scaleTexts) << "cut off at the window's edge";
        if (c.width == 320)
            GrabSpectrum("power_spectrum_small");
        // The window and its clicks go before the next width, so each size starts with no
        // reference and no shown click.
        CloseSpectrumWindow();
        OldClick::DeleteAll();
    }
    // Without a reference, the test legend alone in a narrow window.
    for (const int width : {300, 260}) {
        SCOPED_TRACE(width);
        OpenSpectrumWindow(width, 240);
        BurstClick(5410, 12.0, 0, 90.0)->Show(true);
        const std::string calls = FrameCalls();
        EXPECT_LE(TextRightEnd(calls, "Test"), width) << calls;
        CloseSpectrumWindow();
        OldClick::DeleteAll();
    }
}

// The scale's name runs down beside the plot from its top; a plot shorter
// than the name leaves it out rather than run it past the "0" at its foot
// and out of the window.
TEST_F(PowerCorrTest, AShortWindowLeavesOutTheScalesNameRatherThanCutIt)
{
    // The plot is tall enough for the name at 420 and too short at 150.
    for (const auto& [height, named] : {std::pair{420, true}, std::pair{150, false}}) {
        SCOPED_TRACE(height);
        OpenSpectrumWindow(400, height);
        BurstClick(5410, 12.0, 0, 90.0)->Show(true);
        // Painted into a recorder of its own, since this check needs the texts' rectangles and not
        // just the calls as one string.
        plat::RecordingContext dc;
        Window().Paint(dc);
        bool drawn = false;
        const std::vector<disptest::DrawnText> texts = disptest::TextsDrawn(dc);
        for (const disptest::DrawnText& t : texts) {
            if (t.text != "Linear scale")
                continue;
            drawn = true;
            EXPECT_GE(t.top, 0);
            EXPECT_LE(t.bottom, Window().Client().clientHeight());
            for (const disptest::DrawnText& other : texts)
                EXPECT_TRUE(&other == &t || !disptest::Overlap(t, other)) << other.text;
        }
        EXPECT_EQ(drawn, named);
        CloseSpectrumWindow();
        OldClick::DeleteAll();
    }
}

TEST_F(PowerCorrTest, AnFftLengthSetInTheOfflineSheetShowsAtOnce)
{
    // The user halves the FFT length with "Fi&lters and FFT's...": the
    // shown click's spectrum is made again at once at the new length, not
    // left as it was until another click is chosen.
    OpenSpectrumWindow();
    OldClick* shown = BurstClick(1000, 12.0);
    shown->Show(true);
    ASSERT_EQ(Window().ShownSpectrum().size(), 512u);
    // The dialog is modal, so its answer has to be in place before the command that opens it. The
    // callback works in steps: one call only switches to the FFT page and returns, and a later
    // call finds that page current and fills it in.
    ModalDialogAnswer<QDialog> answer([](QDialog& sheet) {
        auto* tabs = sheet.findChild<QTabWidget*>();
        if (tabs && tabs->currentIndex() != 1)
            return tabs->setCurrentIndex(1);   // the FFT page
        for (QLineEdit* edit : sheet.findChildren<QLineEdit*>())
            if (edit->isVisible() && edit->text() == "1024")
                edit->setText("512");
        for (QPushButton* button : sheet.findChildren<QPushButton*>())
            if (button->isVisible() && button->isDefault())
                return button->click();
    });
    CmOfflineFilters(MainFrame().client().handle());
    Process();
    ASSERT_EQ(g_OfflineAnalysisParams.fftLength, 512);
    // Half of the new 512 points. No click is chosen in between, so the window must have remade
    // the spectrum itself.
    ASSERT_EQ(Window().ShownSpectrum().size(), 256u);
    EXPECT_GT(*std::max_element(Window().ShownSpectrum().begin(), Window().ShownSpectrum().end()), 0.0f)
        << "the click's spectrum, not an empty one";
    EXPECT_EQ(Window().Shown().click, shown);
    GrabSpectrum("power_spectrum_after_fft_change");
}

TEST_F(PowerCorrTest, WriteSpectrumMakesANewFileAndReportsOneItCannotOpen)
{
    OpenSpectrumWindow();
    Window().WriteSpectrum();
    // Without a shown click the function returns before it asks for a file name.
    EXPECT_TRUE(answers_->fileRequests().empty()) << "nothing shown, nothing to write";
    Window().ShowClick(BurstClick(1000, 12.0));
    const std::filesystem::path fresh = home_ / "spectrum.txt";
    // The answer is queued before the call, because the file request is answered inside
    // WriteSpectrum.
    answers_->answerFile(fresh.string());
    Window().WriteSpectrum();
    const std::vector<plat::FileDialogRequest> requests = answers_->fileRequests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_TRUE(requests[0].save);
    EXPECT_EQ(requests[0].folder, std::string(g_FileOptionParams.folder));
    EXPECT_EQ(requests[0].defaultExtension, "txt");
    std::ifstream in(fresh);
    std::stringstream stream;
    stream << in.rdbuf();
    const std::string text = stream.str();
    EXPECT_EQ(text, SpectrumText(Window().ShownSpectrum(), 1024, 44100.0));
    // One line for each of the 1024 / 2 bins.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 512);

    // The folder doesn't exist, so opening the file for writing fails, and the message has to name
    // the full path.
    answers_->answerFile((home_ / "missing" / "x.txt").string());
    Window().WriteSpectrum();
    EXPECT_EQ(Boxes(), std::vector<std::string>{"Error|Cannot open output file " + (home_ / "missing" / "x.txt").string()});
}

TEST_F(PowerCorrTest, PicturesOfAReferenceAndAShownClick)
{
    g_InputWaveFormat.samplesPerSec = 44100;
    OpenSpectrumWindow(760, 440);
    // Two clicks of event 3 make a blended reference, and an unlabelled third click is shown
    // against it, so the pictures hold two curves that differ.
    Window().SetReference(BurstClick(1000, 12.0, 3, 88.0, 9000.0));
    Window().UpdateReference(BurstClick(30000, 12.5, 3, 88.5, 7000.0));
    Window().ShowClick(BurstClick(60000, 14.0, 0, 89.0, 6000.0));
    GrabSpectrum("power_spectrum_linear");
    Window().CmLogarithmicScale();
    GrabSpectrum("power_spectrum_log");
    Graph().Command(CmPowerShowCepstrum);
    const int x = Graph().clientWidth() / 3;
    // The button stays down while the picture is taken, because the cursor and its label vanish on
    // release.
    Graph().mouseDown({{x, 40}, plat::MouseButton::Left, plat::KsLeftButton});
    GrabSpectrum("power_spectrum_cepstrum_cursor");
    EXPECT_TRUE(Has(PaneCalls(), " ms\"")) << "the label while the button is held";
    Graph().mouseUp({{x, 40}, plat::MouseButton::Left, 0});
    EXPECT_FALSE(Has(PaneCalls(), " ms\""));
}

} // namespace
