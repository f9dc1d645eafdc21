// WAV input refused and cut short, in the running program with direct WAV
// input: a 24-bit file chosen in "Setup Input Device" is refused with one
// box that names it and says why, and Start then says "No Wav file"
// instead of waiting for the acquisition; a file whose header promises
// 40 s but holds 1 s runs to its end and is told then, naming it.
#include "AppTestSupport.h"
#include "model/CommandIds.h"
#include "test_end_to_end_recording.h"

#include "app/RunControl.h"
#include "app/SettingsCommands.h"
#include "app/SonadexMDIClient.h"
#include "model/ConfigurationName.h"
#include "model/OpenFileState.h"
#include "model/SettingsBlocks.h"
#include "tests/support/ModalDialogAnswer.h"
#include "tests/support/TestWav.h"

#include <QDialog>
#include <QPushButton>

#include <fstream>

namespace {

namespace fs = std::filesystem;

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
    // does, and leaves the dialog with Cancel.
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
                } else if (opened && text == "Cancel") {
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

} // namespace
