// The fixture of tests that run a recording through the program as a user
// does: the click files go to the default folder under the test's home;
// the recording is chosen in Setup Input Device ("WAV File, no playback"
// picked with the keys in the device list, "Open" answered with the file,
// OK); Start from the menu; the run goes to the file's end, which saves the
// click file under the recording's name.
#pragma once
#include "AppTestSupport.h"
#include "test_end_to_end_recording.h"

#include "app/RunControl.h"
#include "model/CommandIds.h"
#include "model/OpenFileState.h"
#include "model/SettingsBlocks.h"
#include "platform/ui/Frame.h"
#include "tests/support/DialogKeys.h"
#include "tests/support/ModalDialogAnswer.h"
#include "tests/support/SpeciesRecording.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QPushButton>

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

    // Restores a preset from File > Restore Default Settings, answering Yes.
    void RestorePreset(TSonadexApp& app, std::uint32_t command)
    {
        answers_->answerBox(plat::IDYES);
        app.MainFrame()->updateCommands();
        ASSERT_TRUE(app.MainFrame()->chooseCommand(command));
    }

    void ChooseRecording(TSonadexApp& app, const std::filesystem::path& wav)
    {
        using dialogkeys::Button;
        using dialogkeys::PressKey;
        answers_->answerFile(wav.string());
        bool done = false;
        const ModalDialogAnswer<QDialog> answer([&](QDialog& dialog) {
            auto* devices = dialog.findChild<QComboBox*>();
            QPushButton* open = Button(dialog, "Open");
            QPushButton* ok = Button(dialog, "OK");
            if (done || !devices || !open || !ok)
                return;
            done = true;
            PressKey(*devices, Qt::Key_Home);
            for (int i = 0; i < devices->count() && devices->currentText() != "WAV File, no playback"; ++i)
                PressKey(*devices, Qt::Key_Down);
            PressKey(*open, Qt::Key_Space);
            PressKey(*ok, Qt::Key_Space);
        });
        ASSERT_TRUE(app.MainFrame()->chooseCommand(CmInputDeviceId));
        ASSERT_TRUE(RunUntil(app, [&] { return done && !QApplication::activeModalWidget(); }));
    }

    // Start from the menu; true once the run has ended at the file's end
    // and its click file `name`.clk is saved, false when Start refused
    // (a box shown, no file left open).
    bool StartAndRunToEnd(TSonadexApp& app, const std::string& name)
    {
        const std::size_t shown = Shown().size();
        app.MainFrame()->updateCommands();
        EXPECT_TRUE(app.MainFrame()->chooseCommand(CmStartId));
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

    std::string savedHome_;
};
