// The spectrum and cepstrum pane of the power-spectrum correlation window:
// its menu and the slots it selects, the cursor while the button is held,
// and the degenerate sizes that leave it nothing to draw.
#include "PowerCorrFixture.h"

namespace {

using disptest::PowerCorrTest;

TEST_F(PowerCorrTest, EverySlotOfThePaneMenuSelectsItsReferenceAndTheSwitchesKeepTheirNumbers)
{
    OpenSpectrumWindow();
    // Every slot must be founded first, as the menu lists only those that hold a reference.
    for (int colour = 1; colour <= kReferenceSlots; ++colour)
        Window().SetReference(BurstClick(1000u * colour, 12.0, static_cast<std::uint16_t>(colour)));
    const plat::PopupMenu menu = Graph().BuildPopupMenu();
    // The numbers are read from the menu instead of being computed, so the test follows whatever
    // the pane assigns to its items.
    std::vector<std::uint32_t> slotIds;
    for (const plat::PopupItem& item : menu.items())
        if (item.text.rfind("Event Id &", 0) == 0)
            slotIds.push_back(item.id);
    ASSERT_EQ(slotIds.size(), std::size_t(kReferenceSlots));
    for (int k = 1; k <= kReferenceSlots; ++k) {
        // Slots count from 1 and the vector from 0. With every slot founded, the menu's order is
        // the slot order, so slot k is at k - 1.
        const std::uint32_t id = slotIds[static_cast<std::size_t>(k - 1)];
        // A slot whose number equalled one of the two switches would change the pane's mode
        // instead of selecting its reference.
        EXPECT_NE(id, CmPowerShowSpectrum);
        EXPECT_NE(id, CmPowerShowCepstrum);
        Graph().Command(id);
        EXPECT_EQ(Window().ReferenceEventNumber(), std::uint32_t(k)) << "slot " << k;
        EXPECT_FALSE(Graph().CepstrumMode()) << "slot " << k;
    }
    Graph().Command(CmPowerShowCepstrum);
    EXPECT_TRUE(Graph().CepstrumMode());
    // In cepstrum mode the menu shrinks to the one item that leads back to the spectrum, since
    // references play no part there.
    ASSERT_EQ(Graph().BuildPopupMenu().items().size(), 1u);
    EXPECT_EQ(Graph().BuildPopupMenu().items()[0].text, "&Show Spectrum");
    Graph().Command(CmPowerShowSpectrum);
    EXPECT_FALSE(Graph().CepstrumMode());

    // The window's own menu keeps 1542 + k.
    plat::sendMessage(Window().handle(), plat::WM_COMMAND, CmPowerFirstReference - 1 + 18, 0);
    EXPECT_EQ(Window().ReferenceEventNumber(), 18u);
}

// The window's items of the pane's menu act on the window, as in its own menu.
TEST_F(PowerCorrTest, ThePaneMenuHandsTheWindowsItemsToTheWindow)
{
    OpenSpectrumWindow();
    Window().SetReference(BurstClick(1000, 12.0, 5));
    // Stands in for the user: the chooser returns the number of the item with the given text, or 0
    // when there is none, which counts as dismissing the menu. The text is captured by reference,
    // which holds because the chooser is removed before the lambda returns.
    auto choose = [this](const std::string& text) {
        const auto previous = plat::PopupMenu::setChooser([&text](const std::vector<plat::PopupItem>& items) {
            for (const plat::PopupItem& item : items)
                if (item.text == text)
                    return item.id;
            return std::uint32_t{0};
        });
        Graph().mouseDown({{30, 30}, plat::MouseButton::Right, plat::KsRightButton});
        // Messages are processed while the chooser is still installed, so a menu or command
        // waiting in the queue is handled with it in place.
        Process();
        plat::PopupMenu::setChooser(previous);
    };
    const bool logScale = Window().LogScale();
    choose("&Logarithmic Scale");
    // Compared with the state before the first choice, so the same check after the dismissed menu
    // shows that nothing was toggled back.
    EXPECT_NE(Window().LogScale(), logScale);
    choose("");   // dismissed
    EXPECT_NE(Window().LogScale(), logScale);
    EXPECT_FALSE(Window().Slot(5)->Empty());
    choose("&Clear References");
    EXPECT_TRUE(Window().Slot(5)->Empty());
}

TEST_F(PowerCorrTest, TheCursorShowsOnlyWhileTheButtonIsHeld)
{
    g_InputWaveFormat.samplesPerSec = 44100;
    OpenSpectrumWindow();
    Window().ShowClick(BurstClick(1000, 12.0));
    // Pixels per bin. Multiplied by 100 and rounded it gives the x of bin 100, which the pane must
    // turn back into the same bin.
    const double xs = Window().Scales().horizontalScale;
    ASSERT_GT(xs, 0.0);
    const int x = static_cast<int>(std::lround(100 * xs));
    // A move without a button comes first, to show that the position alone doesn't start the
    // cursor.
    Graph().mouseMove({{x, 20}, plat::MouseButton::None, 0});
    EXPECT_FALSE(Has(PaneCalls(), "kHz")) << "no button, no cursor";
    Graph().mouseDown({{x, 20}, plat::MouseButton::Left, plat::KsLeftButton});
    EXPECT_EQ(Graph().CursorBin(), 100);
    // 100 * 44100 / 1024 = 4307 Hz.
    EXPECT_TRUE(Has(PaneCalls(), "\" 4.31 kHz\""));
    Graph().mouseUp({{x, 20}, plat::MouseButton::Left, 0});
    EXPECT_FALSE(Has(PaneCalls(), "kHz"));
}

TEST_F(PowerCorrTest, DegenerateFftLengthsAndAFlatCepstrumDrawOnlyWhatTheyHave)
{
    // A silent click: an all-zero spectrum, so the cepstrum is all zero (M = 0).
    OpenSpectrumWindow();
    // 800 samples of zero: the click has a waveform, so this differs from one whose samples can't
    // be had.
    OldClick* silent = disptest::LinkFrames(std::vector<std::int16_t>(800, 0), 1000, 1);
    Window().ShowClick(silent);
    Graph().Command(CmPowerShowCepstrum);
    Graph().mouseDown({{50, 20}, plat::MouseButton::Left, plat::KsLeftButton});
    // The curve is scaled by its largest value; with a maximum of 0 there is nothing to divide by,
    // so no curve is drawn.
    EXPECT_FALSE(Has(PaneCalls(), "Polyline")) << "no scale for a flat cepstrum";
    Graph().mouseUp({{50, 20}, plat::MouseButton::Left, 0});
    Graph().Command(CmPowerShowSpectrum);

    struct Case {
        std::int16_t length, log2;
        bool spectrumCurve, cepstrumCurve;
    };
    // A length of 1 leaves 1 / 2 = 0 bins and no curve at all. A length of 4 gives 2 bins, enough
    // for a line. The cepstrum needs more: with 8 points it still has no curve, and with 16 it
    // does.
    const Case cases[] = {{1, 0, false, false}, {4, 2, true, false}, {8, 3, true, false}, {16, 4, true, true}};
    for (const Case& c : cases) {
        g_OfflineAnalysisParams.fftLength = c.length;
        g_OfflineAnalysisParams.fftLog2 = c.log2;
        // The first call after the settings change, so it is here that the window takes up the new
        // length.
        Window().SetReference(BurstClick(1000, 12.0, 2));
        Window().ShowClick(BurstClick(9000, 12.0));
        for (bool cepstrum : {false, true}) {
            Graph().Command(cepstrum ? CmPowerShowCepstrum : CmPowerShowSpectrum);
            // The button is held while the pane is painted, so the cursor's own arithmetic also
            // runs at these small lengths.
            Graph().mouseDown({{30, 20}, plat::MouseButton::Left, plat::KsLeftButton});
            Graph().mouseMove({{60, 20}, plat::MouseButton::None, plat::KsLeftButton});
            const std::string calls = PaneCalls();
            Graph().mouseUp({{60, 20}, plat::MouseButton::Left, 0});
            EXPECT_EQ(Has(calls, "Polyline"), cepstrum ? c.cepstrumCurve : c.spectrumCurve)
                << "N " << c.length << (cepstrum ? " cepstrum" : " spectrum") << "\n" << calls;
            EXPECT_TRUE(Has(FrameCalls(), "Test")) << "the frame texts stay";
        }
        Graph().Command(CmPowerShowSpectrum);
    }
}

} // namespace

namespace {

TEST_F(PowerCorrTest, ADoubleClickAsksTheMainWindowForTheOfflineParametersWhileTheDisplayExists)
{
    Section(5.0, {{44100, 80.0, 0}});
    ShowWithSpectrum();
    int asked = 0;
    // Counts the requests that reach the main window, in place of opening the sheet.
    MainFrame().onCommand(81, [&asked] { ++asked; });
    const plat::MouseEvent twice{{40, 40}, plat::MouseButton::Left, plat::KsLeftButton};
    // The pane and the window around it are separate targets, and each must pass the double click
    // on, hence two requests.
    Graph().mouseDoubleClick(twice);
    Window().Client().mouseDoubleClick(twice);
    Process();
    EXPECT_EQ(asked, 2);

    CloseSpectrumWindow();
    plat::MdiClient& client = MainFrame().client();
    // The fixture's pointer is cleared in the same step, so that it isn't left pointing at the
    // deleted display.
    delete std::exchange(display_, nullptr);
    TPowerCorr& alone = client.createChild<TPowerCorr>("Power Spectrum");
    // The window works without a display, but the double click must then send nothing, so the
    // count stays at 2.
    alone.Pane().mouseDoubleClick(twice);
    Process();
    EXPECT_EQ(asked, 2) << "no bearing/time display, no sheet";
}

} // namespace

namespace {

TEST_F(PowerCorrTest, TheWindowMenuTogglesTheScaleAndListsTheFoundedSlots)
{
    OpenSpectrumWindow();
    // Founded in the order 5, 2. The menu lists them by slot number, while the check mark goes to
    // 2, the last one founded.
    Window().SetReference(BurstClick(1000, 12.0, 5));
    Window().SetReference(BurstClick(2000, 14.0, 2));
    std::vector<std::string> texts;
    // Notes what the menu offers, a separator being an item with number 0, and then answers as if
    // the first entry had been picked. One right click thus tests both the contents and the
    // command.
    const auto previous = plat::PopupMenu::setChooser([&texts](const std::vector<plat::PopupItem>& items) {
        texts.clear();
        for (const plat::PopupItem& item : items)
            texts.push_back(item.id == 0 ? "-" : item.text + (item.checked ? " *" : ""));
        return std::uint32_t{CmPowerLogScale};
    });
    Window().Client().mouseDown({{30, 30}, plat::MouseButton::Right, plat::KsRightButton});
    Process();
    plat::PopupMenu::setChooser(previous);
    EXPECT_EQ(texts, (std::vector<std::string>{"&Logarithmic Scale", "-", "&Clear References", "-", "Event Id &2 *",
                                               "Event Id &5"}));
    // The window opened with the linear scale, so one choice of the item turns the logarithmic one
    // on.
    EXPECT_TRUE(Window().LogScale());
}

} // namespace
