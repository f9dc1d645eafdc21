// The fixture of tests that run a recording through the program as a user
// does: the click files go to the default folder under the test's home;
// the recording is chosen in Setup Input Device ("WAV File, no playback"
// picked with the keys in the device list, "Open" answered with the file,
// OK); detection settings typed into their dialogs; Start from the menu;
// the run goes to the file's end, which saves the click file under the
// recording's name.
#pragma once
#include "AppTestSupport.h"
#include "test_end_to_end_recording.h"

#include "app/RunControl.h"
#include "model/CommandIds.h"
#include "model/OpenFileState.h"
#include "model/SettingsBlocks.h"
#include "platform/ui/Frame.h"
#include "tests/support/DesktopInput.h"
#include "tests/support/ModalDialogAnswer.h"
#include "tests/support/SpeciesRecording.h"
#include "tests/support/ModalSteps.h"
#include "UserInput.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

class RecordingRunFixture : public AppFixture {
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        if (const char* home = std::getenv("HOME"))
            savedHome_ = home;
        ::setenv("HOME", home_.c_str(), 1);
    }
    void TearDown() override
    {
        ResetAllSettings();
        ::setenv("HOME", savedHome_.c_str(), 1);
        AppFixture::TearDown();
    }

    // The program with its main window on the screen, for the mouse.
    std::unique_ptr<TSonadexApp> StartShownApp()
    {
        auto app = StartApp();
        app->MainFrame()->show(plat::ShowCommand::Normal);
        return app;
    }

    // Detection > Noise Reduction..., "Triggering" Off (channels
    // separately) or On (channel difference) clicked, OK.
    void ChooseTriggering(TSonadexApp& app, bool difference)
    {
        ModalSteps steps({[difference](QWidget& dialog) {
            // The row's two buttons come first, Off then On.
            const QList<QRadioButton*> radios = dialog.findChildren<QRadioButton*>();
            ASSERT_GE(radios.size(), 2);
            QRadioButton& radio = *radios[difference ? 1 : 0];
            ASSERT_TRUE(desktop::ClickAt(radio, QPoint(6, radio.height() / 2)));
            EXPECT_TRUE(radio.isChecked());
            EXPECT_TRUE(PressButton(dialog, "OK"));
        }});
        ASSERT_TRUE(userinput::ChooseMenuItem("&Detection", CmNoiseReductionId));
        ASSERT_TRUE(RunUntil(app, [&] { return steps.done() && !QApplication::activeModalWidget(); }));
        EXPECT_EQ(steps.titles(), std::vector<std::string>{"Noise reduction"});
    }

    // Detection > Analysis Parameters..., the page `tab` clicked, into each
    // of its edits named (by its place on the page) the text typed over
    // what it holds, OK.
    void TypeOnDetectionPage(TSonadexApp& app, const QString& tab, const std::vector<std::pair<int, QString>>& edits)
    {
        ModalSteps steps({[&](QWidget& sheet) {
            auto* tabs = sheet.findChild<QTabWidget*>();
            ASSERT_NE(tabs, nullptr);
            int index = -1;
            for (int i = 0; i < tabs->count(); ++i)
                if (tabs->tabText(i) == tab)
                    index = i;
            ASSERT_GE(index, 0);
            QTabBar& bar = *tabs->tabBar();
            ASSERT_TRUE(desktop::ClickAt(bar, bar.tabRect(index).center()));
            const QList<QLineEdit*> fields = tabs->widget(index)->findChildren<QLineEdit*>();
            for (const auto& [place, text] : edits) {
                ASSERT_LT(place, fields.size());
                desktop::TypeInto(*fields[place], text);
            }
            EXPECT_TRUE(PressButton(sheet, "OK"));
        }});
        ASSERT_TRUE(userinput::ChooseMenuItem("&Detection", CmAnalysisParametersId));
        ASSERT_TRUE(RunUntil(app, [&] { return steps.done() && !QApplication::activeModalWidget(); }));
        EXPECT_EQ(steps.titles(), std::vector<std::string>{"Triggering and Click Detection"});
    }
    void TypeSeparation(TSonadexApp& app, const QString& ms) { TypeOnDetectionPage(app, "Hydrophone", {{0, ms}}); }

    // Restores a preset from File > Restore Default Settings, answering Yes.
    void RestorePreset(TSonadexApp& app, std::uint32_t command)
    {
        answers_->answerBox(plat::IDYES);
        app.MainFrame()->updateCommands();
        ASSERT_TRUE(app.MainFrame()->chooseCommand(command));
    }

    void ChooseRecording(TSonadexApp& app, const std::filesystem::path& wav)
    {
        answers_->answerFile(wav.string());
        bool done = false;
        const ModalDialogAnswer<QDialog> answer([&](QDialog& dialog) {
            auto* devices = dialog.findChild<QComboBox*>();
            QPushButton* open = ButtonOf(dialog, "Open");
            QPushButton* ok = ButtonOf(dialog, "OK");
            if (done || !devices || !open || !ok)
                return;
            done = true;
            const auto press = [](QWidget& widget, int key) {
                widget.setFocus();
                desktop::Key(widget, key);
            };
            press(*devices, Qt::Key_Home);
            for (int i = 0; i < devices->count() && devices->currentText() != "WAV File, no playback"; ++i)
                press(*devices, Qt::Key_Down);
            press(*open, Qt::Key_Space);
            press(*ok, Qt::Key_Space);
        });
        ASSERT_TRUE(app.MainFrame()->chooseCommand(CmInputDeviceId));
        ASSERT_TRUE(RunUntil(app, [&] { return done && !QApplication::activeModalWidget(); }));
    }

    // Start from the menu (the main window shown); true once the run has
    // ended at the file's end and its click file `name`.clk is saved, false
    // when Start refused (a box shown, no file left open).
    bool StartAndRunToEnd(TSonadexApp& app, const std::string& name)
    {
        const std::size_t shown = Shown().size();
        EXPECT_TRUE(userinput::ChooseMenuItem("&Detection", CmStartId));
        const std::filesystem::path stored = StoredPath(name);
        bool ended = false;
        EXPECT_TRUE(RunUntil(app, [&] {
            ended = g_ClickFile && g_ClickFilePath == stored.string() && !g_DetectionThread && app.GetMode() == 1;
            return ended || (!g_ClickFile && Shown().size() > shown);
        })) << testing::PrintToString(Shown());
        return ended;
    }

    std::filesystem::path StoredPath(const std::string& name) const { return home_ / "clicks" / (name + ".clk"); }

    // The clicks of a click file as the tallies take them: each waveform's
    // first frame (the pre-trigger frames before its start), length and delay.
    static std::vector<species::StoredClick> StoredClicks(const std::filesystem::path& file)
    {
        const int pre = g_TriggerParams.preSamples;
        std::vector<species::StoredClick> clicks;
        for (const e2e::StoredRecord& record : e2e::ReadRecords(file))
            if (record.header.KindOf() == RecordKind::Click)
                clicks.push_back({std::int64_t{record.header.StartSample} - pre, record.header.Samples,
                                  record.header.Delay});
        return clicks;
    }

    // The push button whose text, without its '&', is `text`; null for none.
    static QPushButton* ButtonOf(QDialog& dialog, const QString& text)
    {
        for (QPushButton* button : dialog.findChildren<QPushButton*>())
            if (button->text().remove('&') == text)
                return button;
        return nullptr;
    }

    std::string savedHome_;
};
