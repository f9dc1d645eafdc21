// The input device dialog: its device list and selection, the refusals with
// their texts, what OK stores and saves, the WAV file's label, length and
// channels, the WAV file dialog, the piped input's rate, and the gain chosen
// for NI boards.
#include "../platform_audio/SoundTestSupport.h"

#include "acquisition/windows/InputDeviceDialog.h"
#include "acquisition/PipeSettings.h"
#include "acquisition/OpenWavFile.h"
#include "model/DefaultsFile.h"
#include "model/OpenFileState.h"
#include "model/SettingsBlocks.h"
#include "model/SettingsLock.h"
#include "platform/core/Seams.h"
#include "platform/ui/Application.h"
#include "platform/ui/GuiUiServices.h"
#include "platform/ui/WindowGrab.h"
#include "resources/InputDeviceDialog.h"
#include "tests/support/ModalDialogAnswer.h"
#include "tests/support/TestWav.h"

#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QLineEdit>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace res;

// Two sound cards, no wave output, one ComputerBoards board and NI-DAQmx device 1.
InputDeviceInventory TwoCardsAndTwoBoards()
{
    InputDeviceInventory inventory;
    inventory.soundCards = {"Card A", "Card B"};
    // A board's place in these vectors is its number, and an empty place means no board there. The
    // board at index 2 is therefore listed with number 2.
    inventory.cbBoards.assign(10, std::nullopt);
    inventory.cbBoards[2] = "PCI-DAS4020/12";
    // A slot may hold this text instead of being empty; the list must leave it out too.
    inventory.cbBoards[3] = "Not Installed";
    inventory.niBoards.assign(10, std::nullopt);
    inventory.mxDevices.assign(10, std::nullopt);
    inventory.mxDevices[1] = "PCI-6251 (mx)";
    return inventory;
}

TEST(InputDeviceList, ListsEveryDeviceInOrderAndFindsTheConfiguredOne)
{
    // The order is fixed: sound cards, WAV file, ComputerBoards, NI boards, then the two piped
    // inputs. The positions checked below, and the indexes other tests select by, rest on it.
    const std::vector<InputDeviceEntry> list = BuildInputDeviceList(TwoCardsAndTwoBoards());
    std::vector<std::string> texts;
    for (const InputDeviceEntry& entry : list)
        texts.push_back(entry.text);
    EXPECT_EQ(texts, (std::vector<std::string>{"Card A", "Card B", "WAV File, no playback", "PCI-DAS4020/12",
                                               "PCI-6251 (mx)", "External Piped Data", "Tape Deck Piped Data"}));
    struct Case {
        std::uint32_t type, number;
        int position;
    };
    // A device that isn't listed gives position 0, the same as the first entry: sound card 5,
    // board 7 and type 7 all do. Type 2 does as well, since there is no wave output here. Types 4
    // and 6 are found by type alone, whatever number is configured with them.
    const Case cases[] = {
        {1, 1, 1}, {1, 5, 0}, {4, 3, 2}, {2, 0, 0}, {3, 2, 3}, {3, 7, 0},
        {10, 1, 4}, {6, 4, 5}, {9, 0, 6}, {7, 0, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(InputDevicePosition(list, c.type, c.number), c.position) << c.type << " " << c.number;
    EXPECT_EQ(list[3].type, 3u);
    EXPECT_EQ(list[3].number, 2u);
    EXPECT_EQ(list[4].type, 10u);
    EXPECT_EQ(list[4].number, 1u);

    // With a wave output the playback entry appears ahead of the one without playback, so type 2
    // is now really found at 0 and type 4 moves to 1.
    InputDeviceInventory withOutput;
    withOutput.hasWaveOutput = true;
    const auto wav = BuildInputDeviceList(withOutput);
    ASSERT_EQ(wav.size(), 4u);
    EXPECT_EQ(wav[0].text, "WAV File playback");
    EXPECT_EQ(InputDevicePosition(wav, 2, 0), 0);
    EXPECT_EQ(InputDevicePosition(wav, 4, 0), 1);
}

TEST(InputDeviceList, TheConfiguredDeviceIsAddedWhenAbsent)
{
    const struct {
        std::uint32_t type, number;
        const char* added;   // nullptr: listed already
    } cases[] = {
        {1, 1, nullptr},
        {1, 5, "Sound card 5 (not present)"},
        {2, 0, "WAV File playback (not present)"},
        {3, 2, nullptr},
        {3, 7, "ComputerBoards board 7 (not present)"},
        {5, 0, "NI-DAQ board 0 (not present)"},
        {10, 3, "NI-DAQmx device 3 (not present)"},
        {4, 3, nullptr},
        {9, 0, nullptr},
        {7, 0, "Input device type 7 (not present)"},
    };
    // Built once and copied for each case, so an entry added in one case can't be found in the
    // next.
    const std::vector<InputDeviceEntry> offered = BuildInputDeviceList(TwoCardsAndTwoBoards());
    for (const auto& c : cases) {
        std::vector<InputDeviceEntry> list = offered;
        AddConfiguredDevice(list, c.type, c.number);
        const int position = InputDevicePosition(list, c.type, c.number);
        ASSERT_GE(position, 0);
        const InputDeviceEntry& shown = list[static_cast<std::size_t>(position)];
        EXPECT_EQ(shown.type, c.type) << c.type << " " << c.number;
        // The type alone proves little: for sound card 5 the fallback position 0 is Card A, also
        // of type 1. The present flag and the list's size tell the added entry from that one.
        EXPECT_EQ(shown.present, c.added == nullptr) << c.type << " " << c.number;
        // At most one entry is added, and a device already listed isn't doubled.
        EXPECT_EQ(list.size(), offered.size() + (c.added ? 1 : 0)) << c.type << " " << c.number;
        // The number is compared only for added entries, because a listed one may be matched by
        // type alone, as type 4 with number 3 is.
        if (c.added) {
            EXPECT_EQ(shown.text, c.added);
            EXPECT_EQ(shown.number, c.number);
        }
    }
}

TEST(InputDeviceGain, NiGainSetsTheCodeAndTheAdcRange)
{
    // The range is 10 V divided by the gain: 10 gives 1 V and 100 gives 0.1 V. A choice of 0 is
    // stored as gain 1, and -1 is stored as it is with a range of 20 V.
    const struct {
        std::int16_t chosen, stored;
        float volts;
    } cases[] = {{-1, -1, 20.0f}, {0, 1, 10.0f}, {1, 1, 10.0f}, {10, 10, 1.0f}, {100, 100, 0.1f}};
    for (const auto& c : cases) {
        ApplyNiGainChoice(c.chosen);
        EXPECT_EQ(LockedCopy(g_InputDeviceParams).inputRange, c.stored) << c.chosen;
        EXPECT_FLOAT_EQ(LockedCopy(g_TriggerParams).adcRangeVolts, c.volts) << c.chosen;
    }
    // This test has no fixture to clean up after it, and the fixture's ResetSettings doesn't touch
    // the trigger settings, so both blocks are put back here.
    LockedStore(g_InputDeviceParams, InputDeviceParams{});
    LockedStore(g_TriggerParams, TriggerParams{});
}

// Gives each test its own settings folder, default settings and scripted answers in place of
// message boxes and file dialogs. A test normally calls Configure, and OpenWav if needed, before
// Show, then works the controls and checks the global settings.
class InputDeviceDialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        soundtest::SoundConfig::get();
        static int run = 0;
        // The process id keeps test processes running side by side apart, and the counter does the
        // same for the tests within one process.
        dir_ = fs::temp_directory_path() / ("vindev-" + std::to_string(::getpid()) + "-" + std::to_string(++run));
        fs::create_directories(dir_);
        const char* home = std::getenv("VELMORA_HOME");
        // Copied before setenv, which may invalidate the pointer from getenv. An empty optional
        // records that the variable wasn't set, so TearDown removes it instead of setting it to
        // nothing.
        oldHome_ = home ? std::optional<std::string>(home) : std::nullopt;
        ::setenv("VELMORA_HOME", dir_.c_str(), 1);
        // Only one application object may exist at a time. If another test already made one, app_
        // stays null and TearDown leaves that one alone.
        if (!plat::Application::instance())
            app_ = std::make_unique<plat::Application>(0, nullptr, "Velmora Click");
        answers_ = std::make_shared<plat::ScriptedAnswers>();
        previous_ = plat::installUiServices(answers_);
        ResetSettings();
        // Runs last, once the folder is in place and the settings are at their defaults. A failure
        // here keeps the test body from running.
        ASSERT_EQ(SaveAllDefaultSettings(0x221), 0x221u);
    }
    void TearDown() override
    {
        // The dialog goes first, while the application and the scripted services still exist; a
        // widget must not outlive its application. The WAV file is closed before its folder is
        // deleted.
        dialog_.reset();
        CloseWavFile();
        plat::installUiServices(previous_);
        app_.reset();
        ResetSettings();
        if (oldHome_)
            ::setenv("VELMORA_HOME", oldHome_->c_str(), 1);
        else
            ::unsetenv("VELMORA_HOME");
        // With an error code, remove_all reports a failure instead of throwing, so a leftover file
        // can't fail the test.
        std::error_code ignored;
        fs::remove_all(dir_, ignored);
    }
    // Besides cleaning up, this lets a test wipe the settings in memory and then load them, to
    // show that they came from the saved file.
    static void ResetSettings()
    {
        LockedStore(g_InputDeviceParams, InputDeviceParams{});
        LockedStore(g_InputWaveFormat, InputWaveFormat{});
        LockedStore(g_PlaybackParams, PlaybackParams{});
        g_PipeSettings = PipeSettings{};
        g_WavInputName.Clear();
    }
    // Changes only type and number, so bits or a loop flag set beforehand survive. It takes the
    // settings lock itself, so a caller must not be holding it.
    void Configure(std::uint32_t type, std::uint32_t number = 0)
    {
        std::lock_guard<std::mutex> guard(SettingsLock());
        g_InputDeviceParams.deviceType = type;
        g_InputDeviceParams.deviceNumber = number;
    }
    // The length in seconds is frames divided by rate: 96000 frames at 48000 Hz make 2 seconds.
    // The path has to be in g_WavInputName before OpenWavFile, which takes no arguments.
    void OpenWav(const std::string& name, std::uint16_t channels, std::uint32_t rate, std::uint32_t frames)
    {
        testwav::WriteSilentWav(dir_ / name, rate, channels, frames);
        std::snprintf(g_WavInputName.name, sizeof g_WavInputName.name, "%s", (dir_ / name).c_str());
        ASSERT_EQ(OpenWavFile(), WavFileOpened);
    }
    // The dialog is modeless, so the call returns at once and the test can work the controls. The
    // reference is good until the next Show or until dialog_ is reset.
    InputDevice& Show()
    {
        dialog_ = std::make_unique<InputDevice>(0, TwoCardsAndTwoBoards());
        dialog_->showModeless();
        return *dialog_;
    }
    // The defaults form an entry that OK accepts, so a case names only the fields it is about.
    // Designated initialisers must keep the order of declaration used here.
    struct Fields {
        const char* rate = "48000";
        const char* buffer = "10";
        const char* start = "  0.0";
        const char* channel0 = "0";
        const char* channel1 = "1";
    };
    // Fills the fields and presses OK; the text of the box shown, "" when none.
    std::string PressOk(const Fields& fields)
    {
        InputDevice& dialog = *dialog_;
        dialog.setText(InputDevRateEdit, fields.rate);
        dialog.setText(InputDevBufferEdit, fields.buffer);
        dialog.setText(InputDevStartEdit, fields.start);
        dialog.setText(InputDevChannel0Edit, fields.channel0);
        dialog.setText(InputDevChannel1Edit, fields.channel1);
        // Forgets earlier boxes, so what is read after the click was caused by this OK alone.
        answers_->clear();
        dialog.click(plat::IDOK);
        const auto shown = answers_->shown();
        // Holds for every press: a refusal shows a box and leaves the dialog open, and an accepted
        // OK closes it without a box.
        EXPECT_EQ(dialog.isOpen(), !shown.empty());
        return shown.empty() ? "" : shown.front().text;
    }

    fs::path dir_;
    std::optional<std::string> oldHome_;
    std::unique_ptr<plat::Application> app_;
    std::shared_ptr<plat::ScriptedAnswers> answers_;
    std::shared_ptr<plat::UiServices> previous_;
    std::unique_ptr<InputDevice> dialog_;
};

TEST_F(InputDeviceDialogTest, RefusesRatesAndBufferLengthsOutsideTheirRanges)
{
    const std::string rateText = "Sample Rate must be between 500 Hz and 1000 kHz";
    const std::string bufferText = "Buffer Length must be between 3 and 30 seconds";
    // Each limit is tried on both sides, and the limits themselves are allowed: 499 is refused and
    // 500 taken, 30 is taken and 31 refused. An empty rate gets the rate's refusal.
    const struct {
        const char* rate;
        const char* buffer;
        std::string refusal;
    } cases[] = {
        {"499", "10", rateText}, {"1000001", "10", rateText}, {"", "10", rateText},
        {"500", "10", ""}, {"1000000", "10", ""},
        {"48000", "2", bufferText}, {"48000", "31", bufferText}, {"48000", "100", bufferText},
        {"48000", "3", ""}, {"48000", "30", ""},
    };
    Configure(1, 1);
    for (const auto& c : cases) {
        // A new dialog for each case, because an accepted OK has closed the one before.
        Show();
        EXPECT_EQ(PressOk({.rate = c.rate, .buffer = c.buffer}), c.refusal) << c.rate << " " << c.buffer;
    }
}

TEST_F(InputDeviceDialogTest, OkStoresAndSavesTheChoices)
{
    Configure(1, 0);
    InputDevice& dialog = Show();
    EXPECT_EQ(dialog.itemText(InputDevDeviceList, dialog.selectedIndex(InputDevDeviceList)), "Card A");
    EXPECT_FALSE(dialog.isEnabled(InputDevOpenButton));
    EXPECT_FALSE(dialog.isEnabled(InputDevPropertiesButton));
    EXPECT_EQ(dialog.text(InputDevStartEdit), "  0.0");
    // Tape Deck Piped Data.
    dialog.setSelectedIndex(InputDevDeviceList, 6);
    // SelChangeDevice isn't called after the selection above, so OK must read the chosen device
    // from the list itself.
    EXPECT_EQ(PressOk({.rate = "96000", .buffer = "12"}), "");

    // Clears the values in memory, so those checked below can only come from what OK saved.
    ResetSettings();
    ASSERT_EQ(LoadDefaultSettings(0x221), 0x221u);
    const InputDeviceParams device = LockedCopy(g_InputDeviceParams);
    EXPECT_EQ(device.deviceType, 9u);
    EXPECT_EQ(device.bufferSeconds, 12u);
    EXPECT_EQ(device.bits, 16);
    const InputWaveFormat format = LockedCopy(g_InputWaveFormat);
    EXPECT_EQ(format.samplesPerSec, 96000u);
    // 96000 samples x 2 channels x 2 bytes is 384000 bytes a second, and one sample of both
    // channels takes 4 bytes.
    EXPECT_EQ(format.avgBytesPerSec, 384000u);
    EXPECT_EQ(format.blockAlign, 4);
    EXPECT_EQ(format.channels, 2);
    EXPECT_EQ(LockedCopy(g_PlaybackParams).rate, 96000u);
}

TEST_F(InputDeviceDialogTest, PipedInputShowsThePipeProgramsRate)
{
    g_PipeSettings.sampleRate = 24000;
    g_PipeSettings.rateMultiplier = 2;
    g_PipeSettings.bits = 12;
    Configure(6);
    InputDevice& dialog = Show();
    // The rate shown is the pipe's rate times its multiplier, 24000 x 2. It isn't the user's to
    // change here, so the field is disabled.
    EXPECT_EQ(dialog.text(InputDevRateEdit), "48000");
    EXPECT_FALSE(dialog.isEnabled(InputDevRateEdit));
    EXPECT_FALSE(dialog.isEnabled(InputDevOpenButton));
    EXPECT_FALSE(dialog.isEnabled(InputDevStartEdit));
    EXPECT_FALSE(dialog.isEnabled(InputDevLoopCheck));
    EXPECT_EQ(InputDevice::DeviceBits(6, 0), 12);
    // The board entry enables the properties; the board's sheet they open is closed again.
    dialog.setSelectedIndex(InputDevDeviceList, 3);
    dialog.SelChangeDevice();
    // Must be in place before the click, which doesn't return while the modal sheet is open.
    const ModalDialogAnswer<QDialog> closeSheet([](QDialog& sheet) { sheet.close(); });
    dialog.click(InputDevPropertiesButton);
    EXPECT_TRUE(dialog.isEnabled(InputDevPropertiesButton));
    EXPECT_TRUE(dialog.isEnabled(InputDevRateEdit));
}

TEST_F(InputDeviceDialogTest, AnAbsentDeviceInUseIsShownAndKeptByOk)
{
    {
        // The inner block releases the lock before Configure takes it again; a std::mutex locked
        // twice by one thread would hang the test.
        std::lock_guard<std::mutex> guard(SettingsLock());
        g_InputDeviceParams.bits = 12;
        g_InputWaveFormat.samplesPerSec = 500000;
    }
    Configure(5, 0);
    InputDevice& dialog = Show();
    EXPECT_EQ(dialog.itemText(InputDevDeviceList, dialog.selectedIndex(InputDevDeviceList)),
              "NI-DAQ board 0 (not present)");
    EXPECT_FALSE(dialog.isEnabled(InputDevPropertiesButton)) << "no board to ask";
    // Pressing OK without choosing another device must not switch to the first in the list: type,
    // number and the 12 bits set above have to come through unchanged.
    EXPECT_EQ(PressOk({.rate = "500000"}), "");
    const InputDeviceParams device = LockedCopy(g_InputDeviceParams);
    EXPECT_EQ(device.deviceType, 5u);
    EXPECT_EQ(device.deviceNumber, 0u);
    EXPECT_EQ(device.bits, 12);
    EXPECT_EQ(LockedCopy(g_InputWaveFormat).samplesPerSec, 500000u);
}

TEST_F(InputDeviceDialogTest, OnlyAWavFilePlayedCanLoop)
{
    OpenWav("loop.wav", 2, 48000, 48000);
    {
        std::lock_guard<std::mutex> guard(SettingsLock());
        // Starts at 0, and the type that can't loop is tried first, so its expected 0 can't be
        // confused with a 1 left by the other case.
        g_InputDeviceParams.continuousLoop = 0;
    }
    const struct {
        std::uint32_t type;
        bool loops;
    } cases[] = {{4, false}, {2, true}};
    for (const auto& c : cases) {
        Configure(c.type);
        InputDevice& dialog = Show();
        EXPECT_EQ(dialog.isEnabled(InputDevLoopCheck), c.loops) << c.type;
        // The box is checked in both cases, even where it is disabled. For type 4 OK must still
        // store 0, so the device decides and not the check mark alone.
        dialog.setCheck(InputDevLoopCheck, 1);
        EXPECT_EQ(PressOk({.rate = "48000"}), "") << c.type;
        EXPECT_EQ(LockedCopy(g_InputDeviceParams).continuousLoop, c.loops ? 1 : 0) << c.type;
        dialog_.reset();
    }
}

TEST_F(InputDeviceDialogTest, WavFileLabelLengthAndChannels)
{
    const std::string channelText = "Channel number must be between 0 and 3";
    // The length is padded to seven characters, hence the run of spaces before the 2.
    const std::string beyond2 = "Start point is beyond end of WAV file (      2 seconds)";
    struct Case {
        std::uint16_t channels;
        Fields fields;
        std::string refusal;
        float start;
    };
    // Four channels allow the numbers 0 to 3, in either order. A start of 0.7 is accepted but
    // stored as 0, while 1.5 is stored as typed; 2.5 lies past the file's 2 seconds and is
    // refused.
    const Case cases[] = {
        {4, {.channel0 = "-1"}, channelText, 0},
        {4, {.channel1 = "4"}, channelText, 0},
        {4, {.channel0 = "3", .channel1 = "2"}, "", 0},
        {4, {.start = "0.7"}, "", 0},
        {4, {.start = "2.5"}, beyond2, 0},
        {4, {.start = "1.5"}, "", 1.5f},
        {1, {.start = "1.5"}, "", 1.5f},      // a mono file's second half
        {2, {.start = "1.9", .channel0 = "-1"}, "", 1.9f},   // a stereo file's channels are not checked
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.channels << " channels, start " << c.fields.start);
        // Two seconds at 48 kHz.
        OpenWav("a_rather_long_recording_name_2010.wav", c.channels, 48000, 96000);
        Configure(4);
        InputDevice& dialog = Show();
        // The 37-character name is cut to 30: its first 13 characters, three dots and its last 14,
        // so the extension stays readable. The rate is given in whole kHz.
        EXPECT_EQ(dialog.text(InputDevWavStatic), "a_rather_long..._name_2010.wav - 48 kHz");
        // Taken before OK is pressed, so the picture shows the dialog without a refusal. Two cases
        // meet the condition and write the same file.
        if (c.channels == 4 && c.refusal == channelText) {
            EXPECT_TRUE(plat::grabWindowToPng(dialog.handle(),
                                              std::string(VELMORA_BUILD_DIR) + "/acquisition_input_device_long_wav.png"));
        }
        EXPECT_EQ(dialog.text(InputDevOpenButton), "Close");
        EXPECT_TRUE(dialog.isEnabled(InputDevStartEdit));
        EXPECT_FALSE(dialog.isEnabled(InputDevRateEdit));
        EXPECT_EQ(PressOk(c.fields), c.refusal);
        if (c.refusal == channelText) {
            EXPECT_EQ(answers_->shown().front().caption, "Invalid Channel Number");
        }
        // A refused entry stores no start to compare, so the start is checked only for accepted
        // cases.
        if (c.refusal.empty()) {
            EXPECT_FLOAT_EQ(LockedCopy(g_InputDeviceParams).wavStartSeconds, c.start);
        }
        // The dialog goes before the file it shows, and the file is closed because the next case
        // writes a new one under the same name.
        dialog_.reset();
        CloseWavFile();
    }
}

TEST_F(InputDeviceDialogTest, OpenAndCloseTheWavFile)
{
    // The rate comes before the channels here, the reverse of the fixture's OpenWav.
    testwav::WriteSilentWav(dir_ / "short.wav", 22050, 2, 100);
    Configure(4);
    InputDevice& dialog = Show();
    EXPECT_EQ(dialog.text(InputDevWavStatic), "Closed");
    EXPECT_EQ(dialog.text(InputDevOpenButton), "Open");
    // The answer is queued before the click, since the button asks for the file while the click is
    // being handled.
    answers_->answerFile((dir_ / "short.wav").string());
    dialog.click(InputDevOpenButton);
    ASSERT_TRUE(g_WavFile);
    EXPECT_EQ(dialog.text(InputDevRateEdit), "22050");
    EXPECT_EQ(dialog.text(InputDevWavStatic), "short.wav - 22 kHz");
    // The same button closes an open file, so this second click asks for nothing.
    dialog.click(InputDevOpenButton);
    EXPECT_FALSE(g_WavFile);
    EXPECT_EQ(dialog.text(InputDevWavStatic), "Closed");
    // Choosing a sound card closes an open WAV file.
    answers_->answerFile((dir_ / "short.wav").string());
    dialog.click(InputDevOpenButton);
    ASSERT_TRUE(g_WavFile);
    dialog.setSelectedIndex(InputDevDeviceList, 0);
    // Called by hand after the selection is set, to run the dialog's own handling of a changed
    // device, which closes the file.
    dialog.SelChangeDevice();
    EXPECT_FALSE(g_WavFile);
    EXPECT_EQ(dialog.text(InputDevWavStatic), "Closed");
}

TEST_F(InputDeviceDialogTest, TheWavFileDialogOffersWavFilesOnceAndProposesNoName)
{
    Configure(4);
    InputDevice& dialog = Show();
    const fs::path clicks = dir_ / "clicks";
    // A click folder not made yet: the dialog starts in the folder above it,
    // or it would offer "clicks" as the file's name.
    for (const bool exists : {false, true}) {
        SCOPED_TRACE(exists ? "click folder made" : "no click folder yet");
        if (exists)
            fs::create_directories(clicks);
        g_OutputFolder = clicks.string();
        // No file is chosen, so nothing opens and the button still asks for a file on the next
        // pass.
        answers_->answerFile(std::nullopt);
        dialog.click(InputDevOpenButton);
        ASSERT_FALSE(answers_->fileRequests().empty());
        // The last request is the one from this pass.
        const plat::FileDialogRequest request = answers_->fileRequests().back();
        EXPECT_EQ(plat::GuiUiServices::nameFilters(request.filter), std::vector<std::string>{"WAV files (*.wav)"});
        EXPECT_EQ(request.fileName, "");
        EXPECT_EQ(request.folder, (exists ? clicks : dir_).string());
        EXPECT_FALSE(request.save);
    }

    // The toolkit's dialog itself, over a click folder not made yet.
    fs::remove(clicks);
    // If the name field isn't found, "unread" stays and the check for an empty name fails, so a
    // missing field can't pass as an empty one.
    std::string name = "unread", filters;
    // Set before the click, which blocks inside the modal dialog; the timer then fires in that
    // dialog's own event loop. The captured locals are still alive at that point.
    QTimer::singleShot(50, [&] {
        auto* files = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(files, nullptr);
        if (auto* edit = files->findChild<QLineEdit*>("fileNameEdit"))
            name = edit->text().toStdString();
        filters = files->nameFilters().join('|').toStdString();
        files->grab().save(QString(VELMORA_BUILD_DIR) + "/acquisition_wav_file_dialog.png");
        // Ends the modal loop. Without it the click below would never return.
        files->reject();
    });
    // The real services are installed for this one click only, and the scripted ones are put back
    // straight after it.
    plat::installUiServices(std::make_shared<plat::GuiUiServices>());
    dialog.click(InputDevOpenButton);
    plat::installUiServices(answers_);
    EXPECT_EQ(name, "");
    EXPECT_EQ(filters, "WAV files (*.wav)");
    EXPECT_FALSE(g_WavFile);
}

} // namespace
