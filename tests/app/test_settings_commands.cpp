// The settings commands: when the input-device dialog is followed by a new
// click file, the restore commands (busy refusal, porpoise values, the
// defaults file), colours and linking, "Filter Clicks", and the mixer and
// recorder command lines of "mixfile.dat".
#include "AppTestSupport.h"

#include "app/RestoreDefaults.h"
#include "app/SettingsCommands.h"
#include "app/SonadexMDIClient.h"
#include "model/CommandIds.h"
#include "model/DefaultsFile.h"
#include "model/SettingsBlocks.h"
#include "platform/core/MessageCore.h"
#include "platform/ui/Application.h"

#include <fstream>

namespace {

// A packed field's value (never a reference to it).
template <class T>
T Copy(T value)
{
    // The EXPECT macros take const references, which cannot be bound to a packed field; the value
    // returned here is an aligned temporary.
    return value;
}

TEST(SettingsCommandsInput, NewFileOnlyWhenTheInputChanged)
{
    // Each choice is type, number and WAV name. A different type or number is enough for a new
    // file; a different name counts for types 2 and 4, so type 1 going from a.wav to b.wav gives
    // false.
    const struct {
        InputChoice before, after;
        bool newFile;
    } cases[] = {
        {{1, 0, ""}, {1, 0, ""}, false},                   // only the rate changed
        {{1, 0, ""}, {3, 0, ""}, true},                    // another type
        {{1, 0, ""}, {1, 1, ""}, true},                    // another card
        {{4, 0, "a.wav"}, {4, 0, "a.wav"}, false},
        {{4, 0, "a.wav"}, {4, 0, "b.wav"}, true},          // another WAV file
        {{2, 0, "a.wav"}, {2, 0, "b.wav"}, true},
        {{4, 0, ""}, {4, 0, "b.wav"}, true},               // no WAV file was open
        {{1, 0, "a.wav"}, {1, 0, "b.wav"}, false},         // not WAV input
    };
    for (const auto& c : cases)
        EXPECT_EQ(InputNeedsNewFile(c.before, c.after), c.newFile)
            << c.before.type << "/" << c.before.number << " " << c.before.wavName << " -> " << c.after.type << "/"
            << c.after.number << " " << c.after.wavName;
}

// Adds a program mode that a test can change at will: 1 lets the restore commands run, 2 makes
// them refuse as busy.
class SettingsCommandsTest : public AppFixture {
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        mode_ = 1;
        // The function reads mode_ at each call, so assigning the member is enough to change the
        // mode in the middle of a test.
        plat::installApplicationMode([this] { return mode_; });
    }
    void TearDown() override
    {
        // The installed function holds a pointer to this fixture, so it must be taken out before
        // the fixture is destroyed.
        plat::installApplicationMode(nullptr);
        ResetAllSettings();
        g_EventStorageParams = EventStorageParams{};
        AppFixture::TearDown();
    }
    int mode_ = 1;
};

TEST_F(SettingsCommandsTest, RestoreDefaultsRefusesWhileBusyAndSetsThePorpoiseValues)
{
    // The defaults file has to exist before a restore, or the restore would show "Problem writing
    // to defaults file", as the end of this test does on purpose. The returned mask equals the one
    // asked for when each block was written.
    ASSERT_EQ(SaveAllDefaultSettings(kDefaultsFileMask), kDefaultsFileMask);
    // These two values must outlive both presets; the restore commands leave event storage alone,
    // while the threshold of 1234 is there to be overwritten.
    g_EventStorageParams.storage = 2;
    g_EventStorageParams.rangeMinutes = 17;
    g_TriggerParams.onThreshold = 1234;

    mode_ = 2;
    CmRestorePorpoise(0);
    EXPECT_TRUE(Shown().empty()) << "busy: not even asked";
    EXPECT_EQ(Copy(g_TriggerParams.onThreshold), 1234);

    mode_ = 1;
    answers_->answerBox(plat::IDNO);
    CmRestorePorpoise(0);
    EXPECT_EQ(Copy(g_TriggerParams.onThreshold), 1234) << "No keeps everything";

    answers_->answerBox(plat::IDYES);
    CmRestorePorpoise(0);
    EXPECT_EQ(Shown().back(), "Velmora Click|Are you sure you want to restore all default programme settings ?");
    // The two boxes are the question answered No and the one answered Yes; an error while saving
    // would have added a third.
    EXPECT_EQ(Shown().size(), 2u) << "saved without complaint";
    EXPECT_EQ(Copy(g_InputWaveFormat.samplesPerSec), 500000u);
    EXPECT_EQ(Copy(g_InputWaveFormat.avgBytesPerSec), InputWaveFormat{}.avgBytesPerSec);
    EXPECT_EQ(Copy(g_TriggerParams.backgroundConstant), 0.00001f);
    EXPECT_EQ(Copy(g_TriggerParams.signalConstant), 0.1f);
    // The second constant is the product of the two above. It is written as a product here because
    // the comparison is exact and a literal 0.000001f could round to a different float.
    EXPECT_EQ(Copy(g_TriggerParams.backgroundConstant2), 0.1f * 0.00001f);
    EXPECT_EQ(Copy(g_TriggerParams.onThreshold), 8);
    EXPECT_EQ(Copy(g_TriggerParams.postSamples), 0);
    EXPECT_EQ(Copy(g_TriggerParams.maxLength), 512);
    EXPECT_EQ(Copy(g_TriggerParams.vetoAngle), 0);
    EXPECT_EQ(Copy(g_InputDeviceParams.deviceType), 5u);
    EXPECT_EQ(Copy(g_InputDeviceParams.triggerMethod), 1u);
    EXPECT_EQ(Copy(g_InputDeviceParams.inputRange), 20);
    EXPECT_EQ(Copy(g_InputDeviceParams.keepRawData), 1);
    EXPECT_EQ(Copy(g_ThresholdParams.flags), 5);
    EXPECT_EQ(Copy(g_ThresholdParams.onSd), 8.0f);
    EXPECT_EQ(Copy(g_ThresholdParams.onOffRatio), 1.0f);
    // Whole blocks are copied first, and the tuples then compare five fields at once. The
    // pre-filter passes 40000 to 160000, the trigger filter starts higher, at 100000.
    const DigitalFilterParams pre = g_PreFilterParams, trigger = g_TriggerFilterParams;
    EXPECT_EQ(std::make_tuple(Copy(pre.type), Copy(pre.band), Copy(pre.lowCut), Copy(pre.highCut), Copy(pre.order)),
              std::make_tuple(std::int16_t{1}, std::int16_t{1}, 40000, 160000, 2));
    EXPECT_EQ(std::make_tuple(Copy(trigger.type), Copy(trigger.band), Copy(trigger.lowCut), Copy(trigger.highCut),
                              Copy(trigger.order)),
              std::make_tuple(std::int16_t{1}, std::int16_t{3}, 100000, 160000, 2));
    EXPECT_EQ(Copy(g_EventStorageParams.storage), 2u);
    EXPECT_EQ(Copy(g_EventStorageParams.rangeMinutes), 17);

    // The defaults file holds them.
    g_InputWaveFormat = InputWaveFormat{};
    ASSERT_EQ(LoadDefaultSettings(BitInputWaveFormat), BitInputWaveFormat);
    EXPECT_EQ(Copy(g_InputWaveFormat.samplesPerSec), 500000u);

    answers_->answerBox(plat::IDYES);
    CmRestoreSpermWhale(0);
    EXPECT_EQ(Copy(g_InputWaveFormat.samplesPerSec), 44100u);
    EXPECT_EQ(Copy(g_PreFilterParams.order), 1);
    EXPECT_EQ(Copy(g_PreFilterParams.lowCut), 200);
    EXPECT_EQ(Copy(g_EventStorageParams.storage), 2u);

    // A defaults file that cannot be opened is reported once, with the
    // reason; one that holds no record cannot take the blocks.
    std::filesystem::remove(DefaultsFilePath());
    // A folder under the file's name makes opening fail dependably, whatever rights the user
    // running the test has.
    std::filesystem::create_directory(DefaultsFilePath());
    answers_->clear();
    // Two restores in a row give question, error, question: the second meets the same failure but
    // does not show the box again.
    for (int restore = 0; restore < 2; ++restore) {
        answers_->answerBox(plat::IDYES);
        CmRestoreSpermWhale(0);
    }
    const std::string question = "Velmora Click|Are you sure you want to restore all default programme settings ?";
    EXPECT_EQ(Shown(), (std::vector<std::string>{question,
                                                 "Default File Open|Error opening file " + DefaultsFilePath().string() +
                                                     "\nIs a directory",
                                                 question}));
    // Removing the empty folder leaves nothing at the path, which leads to the other message,
    // about writing.
    std::filesystem::remove(DefaultsFilePath());
    answers_->clear();
    answers_->answerBox(plat::IDYES);
    CmRestoreSpermWhale(0);
    EXPECT_EQ(Shown(), (std::vector<std::string>{question, "Error|Problem writing to defaults file"}));
}

TEST_F(SettingsCommandsTest, ColoursLinkingAndFilterClicksFollowTheirItems)
{
    auto app = StartApp();
    plat::Frame& frame = *app->MainFrame();
    const plat::WindowHandle client = app->MDIClient()->handle();
    // The linking values do not follow the order of the commands: 27 gives 1 and 28 gives 0. A
    // table is needed here, unlike the colours below, where the mode is the command number less
    // 23.
    const struct {
        unsigned id;
        int linking;
        unsigned checked;
    } links[] = {{27, 1, 27}, {28, 0, 28}, {29, 2, 29}, {30, 3, 30}};
    for (const auto& l : links) {
        CmClickLinking(client, l.id);
        EXPECT_EQ(Copy(g_DisplayParams.clickLinking), l.linking) << l.id;
        // The four items act as a group, so choosing one must also take the mark off the other
        // three.
        for (unsigned item = 27; item <= 30; ++item)
            EXPECT_EQ(frame.isCommandChecked(item), item == l.checked) << l.id << " item " << item;
    }
    for (unsigned id = 23; id <= 25; ++id) {
        CmClickColours(client, id);
        EXPECT_EQ(Copy(g_DisplayParams.colourMode), id - 23);
        EXPECT_TRUE(frame.isCommandChecked(id));
    }
    // The command is a toggle: run once it changes the value and the check mark with it, and run
    // twice it brings the first value back.
    const std::uint8_t before = g_PlaybackParams.filterClicks;
    CmFilterClicks();
    EXPECT_NE(Copy(g_PlaybackParams.filterClicks), before);
    EXPECT_EQ(frame.isCommandChecked(CmFilterClicksId), g_PlaybackParams.filterClicks != 0);
    CmFilterClicks();
    EXPECT_EQ(Copy(g_PlaybackParams.filterClicks), before);
    // Forms still to come stay greyed; these commands are handled.
    frame.updateCommands();
    for (unsigned id : {14u, 16u, 26u, 31u, 53u, 81u, 82u, 86u, 154u, 155u, 157u, 158u, 159u, 160u})
        EXPECT_TRUE(frame.isCommandEnabled(id)) << id;
    // The playback speed needs the display, which is not open.
    for (unsigned id : {152u})
        EXPECT_FALSE(frame.isCommandEnabled(id)) << id;
    g_DisplayParams = DisplayParams{};
    g_PlaybackParams = PlaybackParams{};
}

TEST_F(SettingsCommandsTest, MixFileLinesAndTheProgramsTheyStart)
{
    // CR LF line ends, a first line longer than 79 characters.
    const std::string longLine(100, 'm');
    // The file must be there before StartApp, because the client reads it while starting; the
    // commands are checked below without a call to ReadMixFile.
    std::ofstream(home_ / "mixfile.dat", std::ios::binary) << longLine << "\r\nrecorder -x\r\n";
    auto app = StartApp();
    TSonadexMDIClient& client = *app->MDIClient();
    // Of the 100 characters 79 are kept. The other 21 must be skipped up to the line end, or they
    // would be taken for the recorder's line.
    EXPECT_EQ(client.MixerCommand(), std::string(79, 'm'));
    EXPECT_EQ(client.RecorderCommand(), "recorder -x") << "a real last character is kept, the rest of a long line skipped";

    std::ofstream(home_ / "mixfile.dat", std::ios::binary) << "mixer\nrec";
    // The client keeps the commands it read last, so a changed file has no effect until it is read
    // again.
    EXPECT_TRUE(client.ReadMixFile());
    EXPECT_EQ(client.RecorderCommand(), "rec") << "a last line without a line end keeps its last character";

    answers_->clear();
    // Written and read back, both lines must come out unchanged. "true" is a standard command that
    // ends at once, so it can be started here without side effects.
    ASSERT_TRUE(WriteMixFile("true", "velmora-no-such-recorder --go"));
    EXPECT_TRUE(client.ReadMixFile());
    EXPECT_EQ(client.MixerCommand(), "true");
    EXPECT_EQ(client.RecorderCommand(), "velmora-no-such-recorder --go");
    EXPECT_TRUE(StartCommandLine(client.handle(), client.MixerCommand()));
    EXPECT_TRUE(Shown().empty());
    EXPECT_FALSE(StartCommandLine(client.handle(), client.RecorderCommand()));
    EXPECT_EQ(Shown(), std::vector<std::string>{"Error|Can't Execute: velmora-no-such-recorder --go"});

    std::filesystem::remove(home_ / "mixfile.dat");
    EXPECT_FALSE(client.ReadMixFile());
    // An empty command line (a missing or short file) cannot be started,
    // and the message says that no program is set.
    for (const char* blank : {"", "  "}) {
        // A line of blanks counts as empty, so both forms give the same message in place of an
        // empty command name.
        EXPECT_FALSE(StartCommandLine(client.handle(), blank));
        EXPECT_EQ(Shown().back(), "Error|Can't Execute: no program is set for this command in mixfile.dat");
    }
}

} // namespace
