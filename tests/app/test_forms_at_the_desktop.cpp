// Small things a desktop user meets, in the running program with the menus
// clicked and the keys delivered to the active window as the desktop
// delivers them: the bulk form takes the keyboard when it opens (Tab stays
// in it, Escape closes it); Tab goes through a form's fields in reading
// order, then its buttons; the tool bar names the input device as Setup
// Input Device names it; Save As on a saved file says why it asks for no
// name.
#include "AppTestSupport.h"
#include "test_end_to_end_recording.h"

#include "app/SonadexMDIClient.h"
#include "identification/BulkSoundFiles.h"
#include "model/CommandIds.h"
#include "model/OpenFileState.h"
#include "model/SettingsBlocks.h"
#include "platform/ui/Frame.h"
#include "platform/ui/private/TemplateControlsImpl.h"
#include "platform/ui/private/WidgetRegistry.h"
#include "resources/ToolsToolBar.h"
#include "tests/support/DialogKeys.h"
#include "tests/support/MainMenuClicks.h"
#include "tests/support/ModalSteps.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMainWindow>
#include <QTabBar>

#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// A key pressed and released in the active window.
void PressInActiveWindow(int key) { ASSERT_TRUE(dialogkeys::PressInActiveWindow(key)); }

class FormsAtTheDesktop : public AppFixture {
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        app_ = StartApp();
        window_ = mainmenu::MainWindowWidget();
        ASSERT_TRUE(window_);
    }
    void TearDown() override
    {
        CloseBulkSoundFiles();
        if (g_ClickFile && app_)
            DiscardClickFile(*app_->MDIClient());
        app_.reset();
        ResetAllSettings();
        AppFixture::TearDown();
    }
    // The menu's command chosen with the mouse; the steps drive the modal
    // windows it opens, and every one of them has closed afterwards.
    void Choose(const QString& menu, std::uint32_t command, std::deque<ModalSteps::Step> steps = {})
    {
        ModalSteps driver(std::move(steps));
        ASSERT_TRUE(mainmenu::Choose(*window_, menu, command));
        ASSERT_TRUE(RunUntil(*app_, [&] { return driver.done() && !QApplication::activeModalWidget(); },
                             std::chrono::seconds(30)));
    }

    std::unique_ptr<TSonadexApp> app_;
    QMainWindow* window_ = nullptr;
};

TEST_F(FormsAtTheDesktop, TheBulkFormTakesTheKeyboardWhenItOpens)
{
    for (int opening = 1; opening <= 2; ++opening) {
        SCOPED_TRACE(opening);
        Choose("&Detection", CmBulkSoundFileAnalysisId);
        ASSERT_TRUE(RunUntil(*app_, [] { return BulkSoundFilesForm() && BulkSoundFilesForm()->isOpen(); }));
        QWidget* form = plat::widgetOf(BulkSoundFilesForm()->handle());
        ASSERT_TRUE(RunUntil(*app_, [&] { return QApplication::activeWindow() == form; }, std::chrono::seconds(5)))
            << "the form opened without the keyboard";
        // The first time its first field has the focus, later the control
        // the user left it on; Tab stays in the form.
        if (opening == 1) {
            EXPECT_EQ(QApplication::focusWidget(),
                      plat::controlAs<QWidget>(BulkSoundFilesForm()->controlsImpl(), TBulkSoundFiles::soundDir));
        }
        EXPECT_TRUE(form->isAncestorOf(QApplication::focusWidget()));
        for (QWidget* focus : dialogkeys::TabWalk(3))
            EXPECT_TRUE(focus && form->isAncestorOf(focus)) << dialogkeys::FocusName(focus);
        PressInActiveWindow(Qt::Key_Escape);
        EXPECT_FALSE(BulkSoundFilesForm()->isOpen());
    }
}

TEST_F(FormsAtTheDesktop, TabGoesThroughTheFieldsInReadingOrderThenTheButtons)
{
    const struct {
        const char* menu;
        std::uint32_t command;
        std::vector<std::string> walk;
    } cases[] = {
        // The folder's edit and "Search Sub Folders" are shut until
        // "Search alternate locations" is checked: the focus starts at Browse.
        {"&File", CmWavFileOptionsId, {"Browse", "Search alternate locations", "Ok", "Cancel", "Browse"}},
        // From the first page's first field (the fields that automatic
        // thresholds set are shut); Apply is shut until a change; from the
        // buttons the tabs, above the page, and the page again.
        {"&Detection", CmAnalysisParametersId,
         {"edit 1.000000", "edit 0.000100", "edit 0.000010", "edit 100", "Keep Unfiltered Raw Data",
          "Set Thresholds Automatically", "Use true dB levels", "edit 10.0", "edit 2.0", "OK", "Cancel", "Help",
          "tabs", "edit 1.000000"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        std::vector<std::string> walk;
        Choose(c.menu, c.command, {[&](QWidget& form) {
                   // The form has the keyboard once it is active: where it starts, then each Tab.
                   EXPECT_TRUE(RunUntil(*app_, [&] { return form.isAncestorOf(QApplication::focusWidget()); },
                                        std::chrono::seconds(5)));
                   walk = dialogkeys::FocusNames({QApplication::focusWidget()});
                   const int presses = static_cast<int>(c.walk.size()) - 1;
                   for (const std::string& name : dialogkeys::FocusNames(dialogkeys::TabWalk(presses)))
                       walk.push_back(name);
                   PressButton(form, "Cancel");
               }});
        EXPECT_EQ(walk, c.walk);
    }
}

TEST_F(FormsAtTheDesktop, TheToolBarNamesTheInputDeviceAsSetupInputDeviceDoes)
{
    std::string chosen;
    Choose("&Detection", CmInputDeviceId, {[&](QWidget& dialog) {
               auto* devices = dialog.findChild<QComboBox*>();
               ASSERT_TRUE(devices);
               dialogkeys::PressKey(*devices, Qt::Key_Home);
               for (int i = 0; i < devices->count() && devices->currentText() != "WAV File, no playback"; ++i)
                   dialogkeys::PressKey(*devices, Qt::Key_Down);
               chosen = devices->currentText().toStdString();
               PressButton(dialog, "OK");
           }});
    ASSERT_EQ(chosen, "WAV File, no playback");
    EXPECT_EQ(g_InputDeviceParams.deviceType, 4u);
    EXPECT_EQ(app_->MainFrame()->gadgetText(res::InputDeviceGadgetId), "WAV File, no playback -  44.1 kHz");
}

TEST_F(FormsAtTheDesktop, SaveAsOnASavedFileSaysWhyItAsksForNoName)
{
    TSonadexMDIClient& client = *app_->MDIClient();
    ASSERT_TRUE(NewClickFileAtHome(client));
    client.CmFileSave();
    ASSERT_FALSE(client.NewFile);
    const std::string path = g_ClickFilePath;
    answers_->clear();
    Choose("&File", CmFileSaveAsId);
    ASSERT_TRUE(RunUntil(*app_, [&] { return !Shown().empty(); }, std::chrono::seconds(5)));
    EXPECT_EQ(Shown(), std::vector<std::string>{"Save As|The click file " + path +
                                                " has its name already: Save As names only a new click file. Its "
                                                "changes have been written to it."});
    EXPECT_EQ(g_ClickFilePath, path);
}

} // namespace
