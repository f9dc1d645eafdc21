// A survey's recordings through the program as a new user runs them: the
// built-in settings, or a preset chosen from File > Restore Default
// Settings; "WAV File, no playback" chosen in Setup Input Device and the
// recording opened there; Start from the menu; the run to the file's end.
// The click file then holds each click of the recording once, with its own
// delay, whichever hydrophone heard it first and by how much.
#include "AppTestSupport.h"
#include "test_end_to_end_recording.h"

#include "app/RunControl.h"
#include "app/SonadexMDIClient.h"
#include "model/CommandIds.h"
#include "model/OpenFileState.h"
#include "model/SettingsBlocks.h"
#include "platform/ui/Frame.h"
#include "tests/support/DialogKeys.h"
#include "tests/support/ModalDialogAnswer.h"
#include "tests/support/SpeciesRecording.h"
#include "tests/support/TestWav.h"

#include <QComboBox>
#include <QDialog>
#include <QPushButton>

#include <cstdlib>

namespace {

namespace fs = std::filesystem;
using dialogkeys::Button;
using dialogkeys::PressKey;

struct Case {
    const char* name;
    std::uint32_t preset;   // the Restore Default Settings command, or 0 for the built-in settings
    species::Species species;
    double separationMs;    // of the array that made the recording
};

void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

class SpeciesRecordings : public AppFixture, public ::testing::WithParamInterface<Case> {
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        // The click files go to the default folder, under this home.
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

    // "WAV File, no playback" chosen with the keys in the device list, the
    // recording opened with "Open", and OK.
    void ChooseRecording(TSonadexApp& app, const fs::path& wav)
    {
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

    std::string savedHome_;
};

TEST_P(SpeciesRecordings, EachClickIsStoredOnceWithItsDelay)
{
    const Case& c = GetParam();
    species::Plan plan;
    plan.separationMs = c.separationMs;
    const species::Recording recording = species::Make(c.species, plan);
    const fs::path wav = home_ / (std::string(c.name) + ".wav");
    testwav::WriteWav(wav, recording.rate, 2, recording.samples);

    auto app = StartApp();
    plat::Frame& frame = *app->MainFrame();
    if (c.preset) {
        answers_->answerBox(plat::IDYES);
        frame.updateCommands();
        ASSERT_TRUE(frame.chooseCommand(c.preset));
    }
    ChooseRecording(*app, wav);
    ASSERT_TRUE(g_WavFile);
    ASSERT_EQ(g_InputDeviceParams.deviceType, 4u);
    ASSERT_EQ(g_InputWaveFormat.samplesPerSec, recording.rate);

    // Run to the file's end, the click file then saved under the recording's name.
    frame.updateCommands();
    ASSERT_TRUE(frame.chooseCommand(CmStartId));
    const fs::path stored = home_ / "clicks" / (std::string(c.name) + ".clk");
    ASSERT_TRUE(RunUntil(*app, [&] {
        return g_ClickFile && g_ClickFilePath == stored.string() && !g_DetectionThread && app->GetMode() == 1;
    })) << testing::PrintToString(Shown());

    const int pre = g_TriggerParams.preSamples;
    std::vector<species::StoredClick> clicks;
    for (const e2e::StoredRecord& record : e2e::ReadRecords(stored))
        if (record.header.KindOf() == RecordKind::Click)
            clicks.push_back({std::int64_t{record.header.StartSample} - pre, record.header.Samples,
                              record.header.Delay});
    const species::Tally tally = species::Count(recording, clicks);
    EXPECT_EQ(clicks.size(), recording.clicks.size()) << tally.faults;
    EXPECT_EQ(tally.once, recording.clicks.size());
    EXPECT_EQ(tally.wrongDelay, 0u);
    EXPECT_EQ(tally.strays, 0u);
    EXPECT_TRUE(app->MDIClient()->CloseClickFile());
}

const Case Cases[] = {
    {"BuiltInSpermWhale", 0, species::Species::SpermWhale, 2.0},
    {"BuiltInDolphin", 0, species::Species::Dolphin, 2.0},
    {"SpermWhalesSpermWhale", CmRestoreSpermWhaleId, species::Species::SpermWhale, 2.0},
    {"SpermWhalesDolphin", CmRestoreSpermWhaleId, species::Species::Dolphin, 2.0},
    // The preset triggers on each channel apart: a click is one click when
    // the two hydrophones' sounds lie within its Minimum Click Separation
    // (100 frames, 0.2 ms here).
    {"PorpoisePorpoise", CmRestorePorpoiseId, species::Species::Porpoise, 0.2},
};

INSTANTIATE_TEST_SUITE_P(Presets, SpeciesRecordings, ::testing::ValuesIn(Cases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
