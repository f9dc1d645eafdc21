// The boards' dialogs on the simulated libraries: the input device dialog
// lists the boards by name and opens their properties; the "Input Range"
// page of the "ComputerBoards" sheet stores and saves the checked range;
// the "National Instruments Gain" dialog enables only the gains the board
// takes and stays open while none is checked. Each is grabbed to a PNG in
// the build folder.
#include "BoardSimSupport.h"
#include "test_pages_gui.h"

#include "acquisition/windows/CbGainPage.h"
#include "acquisition/windows/InputDeviceDialog.h"
#include "acquisition/windows/NiGainDialog.h"
#include "model/DefaultsFile.h"
#include "model/SettingsBlocks.h"
#include "model/SettingsLock.h"
#include "platform/core/Seams.h"
#include "platform/ui/PropertySheet.h"
#include "platform/ui/WindowGrab.h"
#include "resources/BoardTemplates.h"
#include "resources/InputDeviceDialog.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

std::string Png(const std::string& name)
{
    return std::string(VELMORA_BUILD_DIR) + "/" + name + ".png";
}

// Only visible windows count, so one that was closed earlier under the same title is not found.
// Gives nullptr when there is none.
QWidget* TopLevel(const QString& title)
{
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->isVisible() && widget->windowTitle() == title)
            return widget;
    return nullptr;
}

// Closes the next modal window with the given title (rejects it), noting
// that it was there.
void CloseModalLater(const QString& title, bool& seen)
{
    // Has to be called before the click that opens the modal window, because that click does not
    // return until the window is closed; the timer fires inside the window's own event loop. A
    // window with another title is closed too, so the test cannot hang, but seen is then false.
    // The reference is kept until the timer fires, so the caller's variable has to live that long.
    QTimer::singleShot(20, [title, &seen] {
        QWidget* modal = QApplication::activeModalWidget();
        seen = modal && modal->windowTitle() == title;
        if (modal)
            modal->close();
    });
}

class BoardDialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        PagesTestApplication();
        dir_ = fs::temp_directory_path() / ("velmora-boards-" + std::to_string(::getpid()));
        fs::create_directories(dir_);
        sims_.Set("VELMORA_HOME", dir_.string());
        sims_.Set("BOARD_SIM_CB_BOARDS", "0=PCI-DAS1602/12;1=Not Installed;2=PCI-DAS4020/12");
        sims_.Set("BOARD_SIM_NI_DEVICES", "1=269;2=241");
        sims_.Set("BOARD_SIM_MX_DEVICES", "1=PCI-6251;3=USB-6009");
        ForgetNiLibraries();
        previous_ = plat::installUiServices(answers_);
        LockedStore(g_InputDeviceParams, InputDeviceParams{});
        // 0x20 is the input device block, put to its defaults just above, so each test begins with
        // a known file.
        ASSERT_EQ(SaveAllDefaultSettings(0x20), 0x20u);
    }
    void TearDown() override
    {
        plat::installUiServices(previous_);
        LockedStore(g_InputDeviceParams, InputDeviceParams{});
        // With an error code given, remove_all reports a failure there instead of throwing out of
        // TearDown.
        std::error_code ignored;
        fs::remove_all(dir_, ignored);
    }

    boardtest::ScopedBoardSims sims_;
    fs::path dir_;
    std::shared_ptr<plat::ScriptedAnswers> answers_ = std::make_shared<plat::ScriptedAnswers>();
    std::shared_ptr<plat::UiServices> previous_;
};

TEST_F(BoardDialogTest, InputDeviceDialogListsTheBoardsByName)
{
    {
        // SettingsLock is a plain std::mutex, which the same thread must not lock twice. The
        // braces release it before the dialog is built, so code there that locks the settings does
        // not hang.
        std::lock_guard<std::mutex> guard(SettingsLock());
        g_InputDeviceParams.deviceType = 3;
        g_InputDeviceParams.deviceNumber = 2;
    }
    InputDevice dialog(0);
    dialog.showModeless();
    std::vector<std::string> entries;
    for (int i = 0; i < dialog.count(res::InputDevDeviceList); ++i)
        entries.push_back(dialog.itemText(res::InputDevDeviceList, i));
    // Board 1 of the first library reports "Not Installed" and is left out, while boards 0 and 2
    // are listed. Devices from the MX list carry "(mx)" after their names.
    const std::vector<std::string> boards = {"WAV File, no playback", "PCI-DAS1602/12", "PCI-DAS4020/12", "PCI_6024E",
                                             "PCI_6110", "PCI-6251 (mx)", "USB-6009 (mx)", "External Piped Data",
                                             "Tape Deck Piped Data"};
    // The list may hold other entries in front, so only its tail is compared. Without this check a
    // shorter list would put the start of that tail before begin().
    ASSERT_GE(entries.size(), boards.size());
    EXPECT_EQ(std::vector<std::string>(entries.end() - static_cast<std::ptrdiff_t>(boards.size()), entries.end()), boards);
    EXPECT_EQ(dialog.text(res::InputDevDeviceList), "PCI-DAS4020/12");
    EXPECT_TRUE(dialog.isEnabled(res::InputDevPropertiesButton));
    EXPECT_EQ(InputDevice::DeviceBits(5, 1), 12);
    EXPECT_EQ(InputDevice::DeviceBits(10, 1), 16);

    QWidget* window = TopLevel("Setup Input Device");
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(plat::grabWindowToPng(dialog.handle(), Png("board_input_device_dialog")));
    // The list opened, as the operator sees it.
    auto* list = window->findChild<QComboBox*>();
    ASSERT_NE(list, nullptr);
    list->showPopup();
    // Lets Qt process the popup's pending events before it is grabbed. The popup is a window of
    // its own, which is why the view's window is grabbed and not the dialog.
    QApplication::processEvents();
    EXPECT_TRUE(list->view()->window()->grab().save(QString::fromStdString(Png("board_input_device_list"))));
    list->hidePopup();

    // Properties of the ComputerBoards board: the sheet with the range page.
    bool seen = false;
    CloseModalLater("ComputerBoards", seen);
    dialog.click(res::InputDevPropertiesButton);
    EXPECT_TRUE(seen);
    // Of the NI-DAQ board: the gain dialog.
    dialog.setSelectedIndex(res::InputDevDeviceList, static_cast<int>(entries.size()) - 6);
    // The entry just selected is the sixth from the end, PCI_6024E. The flag still holds true from
    // the sheet before and has to be cleared, or this check would prove nothing.
    seen = false;
    CloseModalLater("National Instruments Gain", seen);
    dialog.click(res::InputDevPropertiesButton);
    EXPECT_TRUE(seen);
}

TEST_F(BoardDialogTest, InputRangePageStoresAndSavesTheCheckedRange)
{
    LockedStore(g_InputDeviceParams, InputDeviceParams{});
    {
        std::lock_guard<std::mutex> guard(SettingsLock());
        g_InputDeviceParams.inputRange = 2;
    }
    CbGainPage page;
    plat::PropertySheet sheet("ComputerBoards");
    sheet.addPage(page);
    sheet.showModeless();
    // A button's distance from CbRangeFirstButton is the range code it stands for, so a stored 2
    // checks the third button and no other.
    for (int code = 0; code < res::CbRangeCodes; ++code)
        EXPECT_EQ(page.check(res::CbRangeFirstButton + code), code == 2 ? 1 : 0) << code;
    EXPECT_EQ(page.text(1016), "+/-  0.5 Volts");
    page.click(1016);
    EXPECT_TRUE(sheet.isApplyEnabled());
    QWidget* window = TopLevel("ComputerBoards");
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->grab().save(QString::fromStdString(Png("board_input_range_page"))));
    sheet.pressButton(plat::IDOK);
    EXPECT_FALSE(sheet.isOpen());
    // Button 1016 stands for code 6, which OK puts into the settings.
    EXPECT_EQ(LockedCopy(g_InputDeviceParams).inputRange, 6);
    // Memory goes back to the defaults so that the 6 expected below has to come from the saved
    // file.
    LockedStore(g_InputDeviceParams, InputDeviceParams{});
    ASSERT_EQ(LoadDefaultSettings(0x20), 0x20u);
    EXPECT_EQ(LockedCopy(g_InputDeviceParams).inputRange, 6);
    EXPECT_TRUE(answers_->shown().empty());
}

TEST_F(BoardDialogTest, GainDialogOffersTheBoardsGainsAndWantsOneChecked)
{
    // Device 1, a PCI_6024E of gain class 7: -1, 1, 10 and 100 only.
    std::int16_t gain = 10, inputType = 1;
    // The dialog writes its results into these two variables, so they are checked directly after
    // each OK.
    NiGainDialog dialog(0, gain, inputType, 1, false);
    dialog.showModeless();
    // One entry for each gain button, in order of id. The four enabled ones, 0, 1, 4 and 7, are
    // the gains -1, 1, 10 and 100, and the gain of 10 passed in checks entry 4, button 2304.
    const bool enabled[] = {true, true, false, false, true, false, false, true};
    for (std::size_t i = 0; i < std::size(enabled); ++i) {
        const int id = res::NiGainFirstButton + static_cast<int>(i);
        EXPECT_EQ(dialog.isEnabled(id), enabled[i]) << id;
        EXPECT_EQ(dialog.check(id), i == 4 ? 1 : 0) << id;
    }
    EXPECT_EQ(dialog.text(2300), "+/- 10 V");
    EXPECT_EQ(dialog.text(2307), "+/- 50 mV");
    // Input type 1 is button 2322, and type 2 is the button after it.
    EXPECT_EQ(dialog.check(2322), 1);
    EXPECT_TRUE(plat::grabWindowToPng(dialog.handle(), Png("board_ni_gain_dialog")));

    // No gain checked: the input type is taken, the dialog stays.
    dialog.setCheck(2304, 0);
    dialog.setCheck(2322, 0);
    dialog.setCheck(2323, 1);
    dialog.click(plat::IDOK);
    EXPECT_TRUE(dialog.isOpen());
    // OK takes the input type before it finds that no gain is checked, so inputType changes
    // although the dialog stays open and gain keeps its 10.
    EXPECT_EQ(inputType, 2);
    EXPECT_EQ(gain, 10);
    dialog.click(2300);
    dialog.click(plat::IDOK);
    EXPECT_FALSE(dialog.isOpen());
    EXPECT_EQ(dialog.result(), plat::IDOK);
    EXPECT_EQ(gain, -1);
}

} // namespace
