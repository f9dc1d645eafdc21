// The playback dialogs and the mixer dialog: what they show, what they
// refuse and what they store; each is drawn to a PNG with realistic values.
#include "../platform_audio/SoundTestSupport.h"
#include "ClickFileFixture.h"
#include "DisplayTestSupport.h"

#include "display/PlayDeviceDialog.h"
#include "display/PlaySelDialog.h"
#include "display/PlaybackGainForm.h"
#include "display/PlaybackRateDialog.h"
#include "display/SetMixerDialog.h"
#include "model/SectionSettings.h"
#include "model/SettingsBlocks.h"
#include "platform/files/SettingsFolder.h"
#include "platform/ui/Application.h"
#include "platform/ui/WindowGrab.h"

#include <filesystem>
#include <string>

namespace disptest {
namespace {

// Each test puts known values into a shared global, such as g_PlaybackParams, or into a struct
// handed to the dialog, and then drives the controls from code. Calling canClose() or the OK
// handler both validates and stores, so a test checks the result by reading the global or struct
// back. Refusals come out as message boxes collected by answers_, and writes to the defaults file
// are noticed on disk. The fixture resets the playback parameters around each test, because they
// outlive the dialogs.
const std::string kDir = VELMORA_BUILD_DIR;

class PlaybackDialogs : public DisplayTest {
protected:
    void SetUp() override
    {
        // The sound configuration has to be in place before anything makes the first ALSA call, so
        // it comes ahead of the base set-up.
        soundtest::SoundConfig::get();
        DisplayTest::SetUp();
        g_PlaybackParams = PlaybackParams{};
    }
    void TearDown() override
    {
        g_PlaybackParams = PlaybackParams{};
        DisplayTest::TearDown();
    }
    // Shows the dialog, lets it paint and saves its picture.
    static void ShowAndGrab(plat::Dialog& dialog, const std::string& name)
    {
        // Shown modeless so that control returns to the test; the events must then run once, or
        // the grab would come before the window has painted. The dialog stays open for the steps
        // that follow.
        dialog.showModeless();
        plat::Application::instance()->processEvents();
        EXPECT_TRUE(plat::grabWindowToPng(dialog.handle(), kDir + "/" + name + ".png")) << name;
    }
    // Joins caption and text of every box shown so far in the test, oldest first, so one
    // comparison checks wording, number and order together.
    std::vector<std::string> Boxes() const
    {
        std::vector<std::string> boxes;
        for (const auto& shown : answers_->shown())
            boxes.push_back(shown.caption + "|" + shown.text);
        return boxes;
    }
    // Looks only at whether the file exists. Once it has been written this stays true, so a check
    // that nothing was written must come before the step that writes.
    bool DefaultsWritten() const { return std::filesystem::exists(plat::settingsFile("SDXDefs.dat")); }
};

TEST_F(PlaybackDialogs, RateDialogShowsTheRateAndRefusesNoRate)
{
    // A recording rate that has no button of its own, so that "Normal Speed" further down has to
    // fall back to "Other".
    g_InputWaveFormat.samplesPerSec = 50000;
    const struct {
        std::uint32_t rate;
        int checked;
        const char* other;
    } shown[] = {{44100, 3504, ""}, {8000, 3501, ""}, {96000, PBRateDlg::kOther, " 96000"}};
    for (const auto& s : shown) {
        g_PlaybackParams.rate = s.rate;
        PBRateDlg dialog(0);
        dialog.setupWindow();
        // Compares every button, not just the expected one, so a second button left checked fails
        // too.
        for (int id : {3501, 3502, 3503, 3504, 3505, int{PBRateDlg::kOther}})
            EXPECT_EQ(dialog.check(id), id == s.checked) << s.rate << " " << id;
        EXPECT_EQ(dialog.text(PBRateDlg::kOtherRate), s.other);
        EXPECT_EQ(dialog.text(PBRateDlg::kRecordedRate), "50000");
    }

    g_PlaybackParams.rate = 96000;
    PBRateDlg dialog(0);
    ShowAndGrab(dialog, "playback_rate_dialog");
    // "Normal Speed" on a 50000 Hz recording: "Other" with its rate.
    dialog.click(PBRateDlg::kNormalSpeed);
    EXPECT_EQ(dialog.check(PBRateDlg::kOther), 1);
    EXPECT_EQ(dialog.text(PBRateDlg::kOtherRate), " 50000");

    // Zero is refused with a box, and the stored 96000 must survive the refusal.
    dialog.setText(PBRateDlg::kOtherRate, "0");
    EXPECT_FALSE(dialog.canClose());
    EXPECT_EQ(Boxes(), std::vector<std::string>{"Parameter out of range|Play back rate = 0"});
    EXPECT_EQ(Value(g_PlaybackParams.rate), 96000u);

    dialog.setText(PBRateDlg::kOtherRate, " 24000");
    EXPECT_TRUE(dialog.canClose());
    EXPECT_EQ(Value(g_PlaybackParams.rate), 24000u);
    // The edit field still holds 24000 here; storing 22050 shows that its text counts only while
    // "Other" is checked.
    dialog.setCheck(PBRateDlg::kOther, 0);
    dialog.setCheck(3503, 1);
    EXPECT_TRUE(dialog.canClose());
    EXPECT_EQ(Value(g_PlaybackParams.rate), 22050u);
    // The rate goes into the sections of the open click file, never into
    // the defaults file.
    EXPECT_FALSE(DefaultsWritten());
}

TEST_F(PlaybackDialogs, RateGoesIntoEverySectionOfTheClickFile)
{
    ClickFileFixture file(home_ / "rate.clk");
    for (int k = 0; k < 2; ++k)
        file.Section(44100, ClickFileFixture::kSectionMask | BitPlaybackParams);
    file.Open(1);
    g_PlaybackParams.rate = 44100;
    PBRateDlg dialog(0);
    dialog.setupWindow();
    dialog.setCheck(3504, 0);
    dialog.setCheck(3503, 1);
    // Compares contents rather than existence, which also catches a rewrite of a file that is
    // already there.
    const Bytes defaults = FileBytes(plat::settingsFile("SDXDefs.dat"));
    ASSERT_TRUE(dialog.canClose());
    EXPECT_EQ(FileBytes(plat::settingsFile("SDXDefs.dat")), defaults) << "the defaults file is not written";
    int sections = 0;
    for (SectionPoint* section = FirstSection(); section; section = SectionNext(section), ++sections) {
        // Overwrites the global before each read, so 22050 can only have come from the section
        // just read and not from the dialog or the previous round.
        g_PlaybackParams.rate = 1;
        EXPECT_EQ(ReadSectionSettings(BitPlaybackParams, section, 5), BitPlaybackParams);
        EXPECT_EQ(Value(g_PlaybackParams.rate), 22050u);
    }
    // Without this count the test would also pass if the loop never ran.
    EXPECT_EQ(sections, 2);
}

TEST_F(PlaybackDialogs, WhaleSelectionNeedsAWhale)
{
    // The dialog works on this object by reference: canClose() writes into it, and it must outlive
    // the dialog.
    PlaySelection selection;
    selection.playAllWhales = 0;
    selection.playEchoes = 1;
    selection.eventTypes[2] = 1;
    PlaySel dialog(0, selection);
    ShowAndGrab(dialog, "playback_whale_selection");
    EXPECT_EQ(dialog.check(PlaySel::kWhale1 + 2), 1);
    EXPECT_EQ(dialog.check(PlaySel::kEchoes), 1);

    // Nothing, or only echoes: refused, and the selection stays.
    dialog.setCheck(PlaySel::kWhale1 + 2, 0);
    EXPECT_FALSE(dialog.canClose());
    dialog.setCheck(PlaySel::kEchoes, 1);
    EXPECT_FALSE(dialog.canClose());
    EXPECT_EQ(Boxes(), (std::vector<std::string>(2, "Play back selection error|You must select at least one whale to play back")));
    // The box for this whale is already unchecked, but a refused close must not carry that into
    // the selection.
    EXPECT_EQ(Value(selection.eventTypes[2]), 1);

    // A whale beyond the twelve shown counts, and passes through.
    selection.eventTypes[16] = 1;
    // The boxes cover indices 0 to 11. Index 16 is set behind the open dialog's back, so
    // canClose() has to look at the selection itself, accept it as the one whale chosen, and leave
    // it set while index 2 is cleared from its box.
    EXPECT_TRUE(dialog.canClose());
    EXPECT_EQ(Value(selection.eventTypes[2]), 0);
    EXPECT_EQ(Value(selection.eventTypes[16]), 1);
    EXPECT_EQ(Value(selection.playAllWhales), 0);

    dialog.setCheck(PlaySel::kAllWhales, 1);
    dialog.setCheck(PlaySel::kWhale1 + 11, 1);
    EXPECT_TRUE(dialog.canClose());
    EXPECT_EQ(Value(selection.playAllWhales), 1);
    EXPECT_EQ(Value(selection.eventTypes[11]), 1);
}

TEST_F(PlaybackDialogs, GainFormTakesOnlyA16BitInteger)
{
    g_PlaybackParams.gain = -3;
    TPlabackGain form(0);
    ShowAndGrab(form, "playback_gain_form");
    EXPECT_EQ(form.text(TPlabackGain::PlayGain), "-3");
    // One text is no number at all; the other is a number but above 32767, the largest 16-bit
    // value. Both get the same message, and the form stays open with the gain unchanged.
    for (const char* bad : {"six", "40000"}) {
        form.setText(TPlabackGain::PlayGain, bad);
        form.OkButtonClick();
        EXPECT_TRUE(form.isOpen()) << bad;
        EXPECT_EQ(Value(g_PlaybackParams.gain), -3) << bad;
    }
    ASSERT_EQ(answers_->shown().size(), 2u);
    EXPECT_EQ(answers_->shown()[0].text, "'six' is not a valid integer value");
    EXPECT_EQ(answers_->shown()[1].text, "'40000' is not a valid integer value");
    EXPECT_FALSE(DefaultsWritten());

    form.setText(TPlabackGain::PlayGain, "6");
    form.OkButtonClick();
    EXPECT_FALSE(form.isOpen());
    EXPECT_EQ(Value(g_PlaybackParams.gain), 6);
    // Unlike the rate dialog, an accepted gain goes to the defaults file at once.
    EXPECT_TRUE(DefaultsWritten());
}

TEST_F(PlaybackDialogs, DeviceDialogListsTheOutputsInTheirNumbering)
{
    // The device number doubles as the index in the list box, so the entry at that index must
    // carry this device's name.
    const std::int32_t file = soundtest::deviceNumber(plat::AudioDirection::Output, "velmora_playback");
    g_PlaybackParams.deviceNumber = static_cast<std::int16_t>(file);
    PlayDevice dialog(0);
    ShowAndGrab(dialog, "playback_device_dialog");
    EXPECT_EQ(dialog.itemText(PlayDevice::kDevices, file), "velmora_playback");
    EXPECT_EQ(dialog.selectedIndex(PlayDevice::kDevices), file);
    EXPECT_EQ(dialog.itemText(PlayDevice::kDevices, 0), "default");

    dialog.setSelectedIndex(PlayDevice::kDevices, 0);
    // Closing stores the device in memory only; the kDefault button is what writes the defaults
    // file, and it closes the dialog as well.
    EXPECT_TRUE(dialog.canClose());
    EXPECT_EQ(Value(g_PlaybackParams.deviceNumber), 0);
    EXPECT_FALSE(DefaultsWritten());
    dialog.click(PlayDevice::kDefault);
    EXPECT_TRUE(DefaultsWritten());
    EXPECT_FALSE(dialog.isOpen());
}

TEST_F(PlaybackDialogs, MixerDialogRefusesABrowsedPathTooLongForACommandLine)
{
    MixerCommands commands{"alsamixer", "arecord -f cd take.wav"};
    SetMixer dialog(0, commands);
    ShowAndGrab(dialog, "mixer_dialog");
    EXPECT_EQ(dialog.text(SetMixer::kMixer), "alsamixer");

    // "/usr/bin/" has 9 characters, so 9 + 71 = 80 is one more than is accepted; the 79 further
    // down is the longest path that passes.
    const std::string longPath = "/usr/bin/" + std::string(71, 'm');   // 80 characters
    answers_->answerFile(longPath);
    dialog.CmBrowseMixer();
    EXPECT_EQ(dialog.text(SetMixer::kMixer), "alsamixer");
    ASSERT_EQ(answers_->shown().size(), 1u);
    ASSERT_EQ(answers_->fileRequests().size(), 1u);
    EXPECT_EQ(answers_->fileRequests()[0].folder, "/usr/bin");
    EXPECT_EQ(answers_->fileRequests()[0].filter, "");

    answers_->answerFile("/usr/bin/" + std::string(70, 'r'));   // 79 characters
    dialog.CmBrowseRecorder();
    // An empty answer stands for a cancelled file dialog, which must leave the mixer field as it
    // was.
    answers_->answerFile(std::nullopt);
    dialog.CmBrowseMixer();
    EXPECT_TRUE(dialog.canClose());
    // The commands reach the caller's struct through canClose(): the mixer unchanged after a
    // refusal and a cancel, the recorder replaced by the browsed path.
    EXPECT_EQ(commands.mixer, "alsamixer");
    EXPECT_EQ(commands.recorder, "/usr/bin/" + std::string(70, 'r'));
}

} // namespace
} // namespace disptest
