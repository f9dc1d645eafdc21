// WAV input refused and cut short, in the running program with direct WAV
// input: a 24-bit file chosen in "Setup Input Device" is refused with one
// box that names it and says why, and Start then says "No Wav file"
// instead of waiting for the acquisition; a file whose header promises
// 40 s but holds 1 s runs to its end and is told then, naming it; Cancel
// after a refusal leaves the recording that was open before.
#include "AppTestSupport.h"
#include "model/CommandIds.h"
#include "test_end_to_end_recording.h"

#include "app/RunControl.h"
#include "app/SettingsCommands.h"
#include "app/SonadexMDIClient.h"
#include "model/ConfigurationName.h"
#include "model/OpenFileState.h"
#include "model/SettingsBlocks.h"
#include "model/FixedText.h"
#include "model/SettingsLock.h"
#include "model/WavHeader.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/Frame.h"
#include "platform/ui/private/TemplateControlsImpl.h"
#include "platform/ui/private/WidgetRegistry.h"
#include "resources/InputDeviceDialog.h"
#include "tests/support/DesktopInput.h"
#include "tests/support/ModalDialogAnswer.h"
#include "tests/support/ModalSteps.h"
#include "tests/support/TestWav.h"

#include <QApplication>
#include <QDialog>
#include <QPushButton>

#include <cstring>
#include <fstream>

namespace {

namespace fs = std::filesystem;

// The control of the template dialog shown in window.
QWidget* Control(QWidget& window, int id)
{
    auto* dialog = dynamic_cast<plat::Dialog*>(plat::registeredWindowOf(&window).window);
    return dialog ? plat::controlAs<QWidget>(dialog->controlsImpl(), id) : nullptr;
}

QWidget* Button(QWidget& window, const QString& text)
{
    for (QPushButton* button : window.findChildren<QPushButton*>())
        if (button->text().remove('&') == text)
            return button;
    return nullptr;
}

class WavInputRefusals : public AppFixture {
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        app_ = StartApp();
        e2e::UseDirectWavInput(home_ / "none.wav", (home_ / "clicks").string());
        g_WavInputName.Clear();
        answers_->clear();
    }
    void TearDown() override
    {
        if (g_ClickFile && app_)
            DiscardClickFile(*app_->MDIClient());
        app_.reset();
        ResetAllSettings();
        AppFixture::TearDown();
    }
    // One second of silence at 8 kHz, with a 32-bit field of its header
    // (at `offset`) rewritten.
    fs::path Wav(const std::string& name, std::size_t offset = 0, std::uint32_t value = 0) const
    {
        const fs::path path = home_ / name;
        testwav::WriteSilentWav(path, 8000, 2, 8000);
        if (offset) {
            std::fstream patch(path, std::ios::binary | std::ios::in | std::ios::out);
            patch.seekp(static_cast<std::streamoff>(offset));
            patch.write(reinterpret_cast<const char*>(&value), 4);
        }
        return path;
    }
    // Chooses the file with "Open" in "Setup Input Device", as a user
    // does, and confirms the dialog with OK.
    void ChooseInSetupInputDevice(const fs::path& wav)
    {
        answers_->answerFile(wav.string());
        bool opened = false;
        ModalDialogAnswer<QDialog> answer([&](QDialog& dialog) {
            for (QPushButton* button : dialog.findChildren<QPushButton*>()) {
                const QString text = button->text().remove('&');
                if (!opened && text == "Open") {
                    opened = true;
                    button->click();
                } else if (opened && text == "OK") {
                    button->click();
                    return;
                }
            }
        });
        app_->MDIClient()->runCommand(CmInputDeviceId);
        EXPECT_TRUE(opened);
    }
    std::unique_ptr<TSonadexApp> app_;
};

TEST_F(WavInputRefusals, ARefusedFileIsNamedWithItsReasonAndStartSaysNoWavFile)
{
    // Bits per sample (offset 34, with the block align's 2 bytes before it) of 24.
    const fs::path deep = Wav("deep.wav", 32, 4u | 24u << 16);
    ChooseInSetupInputDevice(deep);
    EXPECT_FALSE(g_WavFile);
    EXPECT_EQ(Shown(), std::vector<std::string>{"Wav File Error|Invalid .Wav File format\n" + deep.string() +
                                                ": 24-bit samples: the program reads 16-bit PCM"});

    answers_->clear();
    app_->MDIClient()->runCommand(51);
    EXPECT_EQ(Shown(), std::vector<std::string>{std::string(MainWindowTitle()) + "|No Wav file"});
    EXPECT_FALSE(g_DetectionThread);

    // A good file after the refused one runs.
    answers_->clear();
    ChooseInSetupInputDevice(Wav("good.wav"));
    ASSERT_TRUE(g_WavFile);
    TSonadexMDIClient& client = *app_->MDIClient();
    client.runCommand(51);
    ASSERT_TRUE(g_DetectionThread);
    ASSERT_TRUE(RunUntil(*app_, [&] { return !g_DetectionThread && app_->GetMode() == 1; }));
    EXPECT_TRUE(Shown().empty()) << Shown().front();
}

TEST_F(WavInputRefusals, AFileShorterThanItsHeaderIsToldAtItsEndNamingIt)
{
    // A data size (offset 40) of 40 s; the file holds 1 s.
    const fs::path cut = Wav("cut.wav", 40, 40 * 32000);
    ChooseInSetupInputDevice(cut);
    ASSERT_TRUE(g_WavFile);
    EXPECT_TRUE(Shown().empty());
    app_->MDIClient()->runCommand(51);
    ASSERT_TRUE(g_DetectionThread);
    ASSERT_TRUE(RunUntil(*app_, [&] { return !g_DetectionThread && app_->GetMode() == 1 && !Shown().empty(); }));
    EXPECT_EQ(Shown(), std::vector<std::string>{"Wav File Error|The WAV file " + cut.string() +
                                                " ends after 1.0 s of sound, though its header promises 40.0 s: "
                                                "the run ended at the file's end and the clicks found are kept"});
}

// "Setup Input Device" cancelled with a recording open as the WAV input:
// the user closes it, opens another file that the dialog refuses (as it
// opens, or at OK), and clicks Cancel. The input is then the recording it
// was, with its name, header and format, and the next Detection > Start
// analyses that recording at its own rate; the refused file is never run.
TEST_F(WavInputRefusals, CancelKeepsTheRecordingOpenBeforeAndItsRateForTheNextRun)
{
    const fs::path clicks = home_ / "clicks";
    const e2e::Recording recording = e2e::PlanRecording(44100, 3 * 44100, 6, 9001);
    e2e::WriteWav(home_ / "good.wav", recording);
    // The same sound whose header says 1 Hz.
    e2e::WriteWav(home_ / "one_hz.wav", recording);
    {
        std::fstream patch(home_ / "one_hz.wav", std::ios::binary | std::ios::in | std::ios::out);
        const std::uint32_t rate = 1, bytesPerSecond = 4;
        patch.seekp(24);
        patch.write(reinterpret_cast<const char*>(&rate), 4);
        patch.write(reinterpret_cast<const char*>(&bytesPerSecond), 4);
    }
    // Four channels at 48 kHz, of which OK refuses a "Ch 0" of 7.
    testwav::WriteSilentWav(home_ / "four.wav", 48000, 4, 48000);

    struct Case {
        const char* name;
        fs::path opened;
        const char* channel0;   // typed into "Ch 0" before OK; none: no OK
        std::string refusal;   // "caption|text" of its box
    };
    const Case cases[] = {
        {"a file refused as it opens", home_ / "one_hz.wav", nullptr,
         "Wav File Error|Invalid .Wav File format\n" + (home_ / "one_hz.wav").string() +
             ": a sample rate of 1 Hz: the program analyses 500 Hz to 1000 kHz"},
        {"a file refused by OK", home_ / "four.wav", "7", "Invalid Channel Number|Channel number must be between 0 and 3"},
    };
    TSonadexMDIClient& client = *app_->MDIClient();
    plat::Frame& frame = *app_->MainFrame();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        e2e::UseDirectWavInput(home_ / "good.wav", clicks.string());
        ASSERT_EQ(client.OpenWavFile(), 0);
        const WavHeader header = g_WavHeader;
        answers_->clear();
        answers_->answerFile(c.opened.string());
        ModalSteps steps({[&](QWidget& dialog) {
            desktop::Click(*Button(dialog, "Close"));
            desktop::Click(*Button(dialog, "Open"));
            if (c.channel0) {
                desktop::TypeInto(*Control(dialog, res::InputDevChannel0Edit), c.channel0);
                desktop::Click(*Button(dialog, "OK"));
            }
            desktop::Click(*Button(dialog, "Cancel"));
        }});
        frame.updateCommands();
        ASSERT_TRUE(frame.chooseCommand(CmInputDeviceId));
        ASSERT_TRUE(RunUntil(*app_, [&] { return steps.done() && !QApplication::activeModalWidget(); }));
        EXPECT_EQ(Shown(), std::vector<std::string>{c.refusal});

        // The input as it was before the dialog opened.
        ASSERT_NE(g_WavFile, nullptr);
        EXPECT_EQ(FixedText(g_WavInputName.name), (home_ / "good.wav").string());
        EXPECT_EQ(std::memcmp(&g_WavHeader, &header, sizeof header), 0);
        const InputWaveFormat format = LockedCopy(g_InputWaveFormat);
        EXPECT_EQ(format.samplesPerSec, 44100u);
        EXPECT_EQ(format.channels, 2u);
        EXPECT_EQ(g_InputDeviceParams.deviceType, 4u);

        // Detection > Start runs the recording at its rate, every click at its place.
        answers_->clear();
        ASSERT_TRUE(frame.chooseCommand(CmStartId));
        ASSERT_TRUE(RunUntil(*app_, [&] { return g_ClickFile && !g_DetectionThread && !client.NewFile; },
                             std::chrono::seconds(60)));
        EXPECT_TRUE(Shown().empty()) << Shown().front();
        std::vector<std::uint32_t> starts, rates;
        for (const auto& record : e2e::ReadRecords(g_ClickFilePath)) {
            if (record.header.KindOf() == RecordKind::Click)
                starts.push_back(std::uint32_t{record.header.StartSample});
            // A section's settings begin with the wave format, its rate 4 bytes in.
            if (record.header.KindOf() == RecordKind::Settings && record.payload.size() >= 8) {
                std::uint32_t rate = 0;
                std::memcpy(&rate, record.payload.data() + 4, 4);
                rates.push_back(rate);
            }
        }
        std::vector<std::uint32_t> planned;
        for (const e2e::PlannedClick& click : recording.clicks)
            planned.push_back(click.ExpectedStart());
        EXPECT_EQ(starts, planned);
        EXPECT_EQ(rates, std::vector<std::uint32_t>{44100});
        client.CloseClickFile();
    }
}

} // namespace
