// "Setup Input Device" after "Porpoise..." restored the defaults in the
// running program: the dialog shows the board the tool bar names, absent
// here, and OK without a change keeps that board. The dialog is grabbed for
// a person to look at.
#include "AppTestSupport.h"

#include "app/SonadexMDIClient.h"
#include "model/CommandIds.h"
#include "model/SettingsBlocks.h"
#include "platform/ui/Frame.h"
#include "resources/ToolsToolBar.h"
#include "tests/support/ModalDialogAnswer.h"

#include <QComboBox>
#include <QDialog>
#include <QPushButton>

namespace {

using InputDeviceInUse = AppFixture;

TEST_F(InputDeviceInUse, TheDialogShowsTheAbsentBoardInUseAndOkKeepsIt)
{
    auto app = StartApp();
    plat::Frame& frame = *app->MainFrame();
    answers_->answerBox(plat::IDYES);
    frame.updateCommands();
    ASSERT_TRUE(frame.chooseCommand(CmRestorePorpoiseId));
    ASSERT_TRUE(RunUntil(*app, [] { return g_InputDeviceParams.deviceType == 5; }));
    const std::string toolBar = frame.gadgetText(res::InputDeviceGadgetId);
    EXPECT_EQ(toolBar, "No NIDaq DLL -  500.0 kHz");

    std::string shown;
    bool answered = false;
    const ModalDialogAnswer<QDialog> pressOk([&](QDialog& dialog) {
        if (answered)
            return;
        answered = true;
        if (auto* devices = dialog.findChild<QComboBox*>())
            shown = devices->currentText().toStdString();
        dialog.grab().save(QString(VELMORA_BUILD_DIR) + "/app_input_device_absent_board.png");
        for (QPushButton* button : dialog.findChildren<QPushButton*>())
            if (button->isDefault())
                button->click();
    });
    ASSERT_TRUE(frame.chooseCommand(CmInputDeviceId));
    ASSERT_TRUE(RunUntil(*app, [&] { return answered && !QApplication::activeModalWidget(); }));
    EXPECT_EQ(shown, "NI-DAQ board 0 (not present)");
    EXPECT_EQ(g_InputDeviceParams.deviceType, 5u);
    EXPECT_EQ(g_InputDeviceParams.deviceNumber, 0u);
    EXPECT_EQ(g_InputWaveFormat.samplesPerSec, 500000u);
    EXPECT_EQ(frame.gadgetText(res::InputDeviceGadgetId), toolBar);
    ResetAllSettings();
}

} // namespace
