// Re-analysis through the "Individual Click Analysis" form in the running
// program, on a click file recorded from generated sound in three sections,
// the middle one without clicks: stored delays and amplitudes wiped in the
// file are measured again for every section, with the bearing/time display
// closed, and the click file holds them afterwards; a folder run reopens
// the file that was open and names a file that may only be read, leaving
// it as it was; the scope buttons fall through to what is
// possible; Run Now refuses while the program is busy; Escape reaches the
// form during a run; a filter that leaves a correlation peak beyond the
// array stores no delay beyond it; a picture of the form during a folder
// run.
#include "AppTestSupport.h"
#include "test_end_to_end_recording.h"

#include "../platform_audio/SoundTestSupport.h"
#include "app/DisplayWindows.h"
#include "app/FormLaunchers.h"
#include "app/Navigate.h"
#include "app/RunControl.h"
#include "app/SonadexMDIClient.h"
#include "display/BearingTimeDisplay.h"
#include "identification/ClickClassifier.h"
#include "session/ClickIdNormal.h"
#include "session/ClickIdSettings.h"
#include "identification/ClickReAnalysisForm.h"
#include "model/ClickTypeServices.h"
#include "model/CommandIds.h"
#include "model/ConfigurationName.h"
#include "model/OpenFileState.h"
#include "model/SectionPoint.h"
#include "model/SettingsBlocks.h"
#include "platform/system/MessageBeep.h"
#include "platform/ui/MdiChild.h"
#include "platform/ui/ProgressBar.h"
#include "platform/ui/WindowGrab.h"
#include "tests/support/DesktopInput.h"
#include "tests/support/MainMenuClicks.h"
#include "tests/support/ModalSteps.h"
#include "tests/support/UserFilePermissions.h"
#include "tests/support/SpeciesRecording.h"
#include "tests/support/TestWav.h"

#include <gmock/gmock.h>

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QMainWindow>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>

namespace {

namespace fs = std::filesystem;
using Form = TClickReAnalysis;

// A click's stored delay and amplitude.
struct Measures {
    std::int16_t delay = 0;
    float amplitude = 0.0f;
    bool operator==(const Measures&) const = default;
};

class ClickReAnalysis : public AppFixture {
protected:
    void SetUp() override
    {
        soundtest::SoundConfig::get();
        AppFixture::SetUp();
        folder_ = (home_ / "clicks").string();
        fs::create_directories(folder_);
        app_ = StartApp();
        e2e::UseDirectWavInput(home_ / "none.wav", folder_);
        answers_->clear();
        CreateClickIdSettings();
        savedJobs_ = g_ReAnalysisJobs;
        savedStorage_ = g_EventStorageParams;
    }
    void TearDown() override
    {
        g_ReAnalysisJobs = savedJobs_;
        g_EventStorageParams = savedStorage_;
        plat::installApplicationMode(nullptr);
        if (g_ClickFile && app_) {
            DiscardClickFile(*app_->MDIClient());
        }
        app_.reset();
        ResetAllSettings();
        AppFixture::TearDown();
    }
    // One section per recording, recorded into the open click file.
    void RecordSection(const std::string& name, std::uint32_t clicks, std::uint32_t spacing = 9001,
                       std::uint32_t rate = 44100)
    {
        const std::uint32_t frames = std::max<std::uint32_t>(rate * 4, (clicks + 2) * spacing);
        const e2e::Recording recording = e2e::PlanRecording(rate, frames, clicks, spacing);
        const fs::path wav = home_ / name;
        e2e::WriteWav(wav, recording);
        RecordSection(wav);
    }
    void RecordSection(const fs::path& wav)
    {
        TSonadexMDIClient& client = *app_->MDIClient();
        g_WavInputName.Clear();
        std::snprintf(g_WavInputName.name, sizeof g_WavInputName.name, "%s", wav.c_str());
        ASSERT_EQ(client.OpenWavFile(), 0);
        client.CmStart();
        ASSERT_TRUE(g_DetectionThread);
        ASSERT_TRUE(RunUntil(*app_, [&] { return app_->GetMode() == 1 && !g_DetectionThread; }, std::chrono::seconds(60)));
        // What the run's end posted (the display reading its section back)
        // is handled before the user's next command, as on the desktop.
        app_->processEvents();
    }
    // A click file of three sections (the middle one empty), saved and
    // closed; its path.
    fs::path RecordFile()
    {
        TSonadexMDIClient& client = *app_->MDIClient();
        EXPECT_TRUE(NewClickFileAtHome(client));
        RecordSection("first.wav", 12);
        RecordSection("empty.wav", 0);
        RecordSection("third.wav", 9);
        // The name after the save: a run's end may have saved the file
        // already, or the save here gives it its final name.
        client.CmFileSave();
        const fs::path path = g_ClickFilePath;
        DiscardClickFile(client);
        return path;
    }
    // A click file of one section recorded at rate, saved and closed; its path.
    fs::path RecordFileAt(std::uint32_t rate, const std::string& wav)
    {
        TSonadexMDIClient& client = *app_->MDIClient();
        EXPECT_TRUE(NewClickFileAtHome(client));
        RecordSection(wav, 8, 9001, rate);
        // The name after the save: a run's end may have saved the file
        // already, or the save here gives it its final name.
        client.CmFileSave();
        const fs::path path = g_ClickFilePath;
        DiscardClickFile(client);
        return path;
    }
    // The high pass typed on the Filters page that the form's "Filters"
    // button opens, confirmed with OK.
    void TypeHighPass(Form& form, const std::string& hz)
    {
        bool shown = false;
        QTimer poll;
        poll.setInterval(10);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            QWidget* sheet = QApplication::activeModalWidget();
            if (!sheet || shown || sheet->windowTitle() != "Offline Filtering and FFT's")
                return;
            shown = true;
            // The Filters page shows first; its first edit is the high pass.
            QLineEdit* highPass = nullptr;
            for (QLineEdit* edit : sheet->findChildren<QLineEdit*>())
                if (!highPass && edit->isVisible())
                    highPass = edit;
            ASSERT_NE(highPass, nullptr);
            highPass->setText(QString::fromStdString(hz));
            for (QPushButton* button : sheet->findChildren<QPushButton*>())
                if (button->isDefault())
                    button->click();
        });
        poll.start();
        form.click(Form::filtersButton);
        ASSERT_TRUE(RunUntil(*app_, [] { return !QApplication::activeModalWidget(); }));
        EXPECT_TRUE(shown);
    }
    static std::vector<unsigned char> Bytes(const fs::path& file)
    {
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    static std::vector<std::int16_t> Delays(const std::vector<Measures>& measures)
    {
        std::vector<std::int16_t> delays;
        for (const Measures& m : measures)
            delays.push_back(m.delay);
        return delays;
    }
    static std::vector<Measures> StoredMeasures(const fs::path& file)
    {
        std::vector<Measures> measures;
        for (const auto& record : e2e::ReadRecords(file))
            if (record.header.KindOf() == RecordKind::Click)
                measures.push_back({record.header.Delay, record.header.FilteredAmplitude});
        return measures;
    }
    static std::vector<std::uint32_t> SectionClickCounts()
    {
        std::vector<std::uint32_t> counts;
        for (std::uint32_t n = 1; n <= SectionCount(); ++n)
            counts.push_back(FindSection(n)->clicks);
        return counts;
    }
    // The delay and amplitude of every click record set to 0 in the file.
    static void WipeMeasures(const fs::path& file)
    {
        std::fstream patch(file, std::ios::binary | std::ios::in | std::ios::out);
        for (const auto& record : e2e::ReadRecords(file)) {
            if (record.header.KindOf() != RecordKind::Click)
                continue;
            ClickHeader header = record.header;
            header.Delay = 0;
            header.DelayFraction = 0;
            header.FilteredAmplitude = 0.0f;
            patch.seekp(static_cast<std::streamoff>(record.offset));
            patch.write(reinterpret_cast<const char*>(&header), sizeof header);
        }
    }
    // The scheme's one click type, code 7, that every click passes.
    static void UseEveryClickType(TClickIdSettings& settings)
    {
        auto every = std::make_shared<TClickIdNormal>();
        every->Type = "every click";
        every->Code = 7;
        every->cutSelection = 0;   // no test: every click passes
        settings.idScheme = ClickIdNormal;
        settings.normalTypes = {every};
        settings.BuildCodeTables();
    }
    void Open(const fs::path& file)
    {
        app_->MDIClient()->OpenClickFile(file.string(), false);
        ASSERT_EQ(g_ClickFilePath, file.string());
    }
    // The form as the menu makes it, shown without a modal loop.
    std::unique_ptr<Form> MakeForm()
    {
        auto form = std::make_unique<Form>(app_->MDIClient()->handle());
        form->showModeless();
        return form;
    }

    std::unique_ptr<TSonadexApp> app_;
    std::string folder_;
    ReAnalysisJobs savedJobs_;
    EventStorageParams savedStorage_;
};

// With the display closed, a file run measures every section again, past
// the empty one, and the file holds the measures afterwards.
TEST_F(ClickReAnalysis, FileRunRestoresEverySectionWithTheDisplayClosed)
{
    const fs::path file = RecordFile();
    const std::vector<Measures> recorded = StoredMeasures(file);
    ASSERT_EQ(recorded.size(), 21u);
    ASSERT_NE(recorded.front(), Measures{});
    WipeMeasures(file);
    ASSERT_NE(StoredMeasures(file), recorded);
    Open(file);
    ASSERT_EQ(SectionClickCounts(), (std::vector<std::uint32_t>{12, 0, 9}));
    if (plat::MdiChild* display = DisplayWindow(DisplayKind::BearingTime)) {
        ASSERT_TRUE(display->close());
    }
    ASSERT_TRUE(RunUntil(*app_, [] { return DisplayWindow(DisplayKind::BearingTime) == nullptr; }));

    g_ReAnalysisJobs = {true, true, false, false};
    g_ClickIdSettings->dataSelection = ScopeFile;
    auto form = MakeForm();
    EXPECT_EQ(form->GetDataSelection(), ScopeFile);
    form->click(Form::runButton);
    EXPECT_EQ(form->result(), plat::IDOK);
    EXPECT_EQ(plat::ProgressBar(*form, Form::dirProgress).position(), 3);
    EXPECT_EQ(g_ClickFilePath, file.string());
    EXPECT_EQ(g_CurrentSection, FindSection(1));
    EXPECT_EQ(StoredMeasures(file), recorded);
    EXPECT_EQ(Shown(), std::vector<std::string>{"Individual Click Analysis|21 clicks re-analysed, 21 changed.\nThe "
                                                "file " + file.filename().string() +
                                                " was rewritten with the changed clicks."});
}

// Clicks of a low band, whose records each also hold a high sound heard by
// hydrophone 0 alone and, 120 frames later (further apart than the 2 ms
// array's 88 frames), one alike heard by hydrophone 1 alone. Detection
// stores each click's delay within the array; re-analysed through a
// 12 kHz high pass, which leaves only the high sounds, whose correlation
// peaks beyond the array, every delay still lies within the array's
// separation and a sample.
TEST_F(ClickReAnalysis, AFilterThatLeavesACorrelationPeakBeyondTheArrayStoresNoDelayBeyondIt)
{
    constexpr std::uint32_t kRate = 44100;
    constexpr int kApart = 120;
    species::Layout layout;
    layout.centreHz = 3000.0;
    layout.clicks = species::Runs({-40, -20, 0, 20, 40}, 4, kRate / 10, kRate / 10, kRate / 5);
    species::Recording recording = species::Make(species::Species::SpermWhale, layout);
    for (const species::Click& click : recording.clicks)
        for (std::size_t ch = 0; ch < 2; ++ch)
            for (int k = -8; k <= 8; ++k) {
                const double high = 400.0 * std::exp(-k * k / 8.0) * std::cos(2.0 * M_PI * 16000.0 * k / kRate);
                const std::size_t frame = click.frame + 10 + (ch == 1 ? kApart : 0) + static_cast<std::size_t>(k);
                std::int16_t& sample = recording.samples[2 * frame + ch];
                sample = static_cast<std::int16_t>(sample + std::lround(high));
            }
    const fs::path wav = home_ / "high_apart.wav";
    testwav::WriteWav(wav, kRate, 2, recording.samples);
    ASSERT_TRUE(NewClickFileAtHome(*app_->MDIClient()));
    RecordSection(wav);
    app_->MDIClient()->CmFileSave();
    const fs::path file = g_ClickFilePath;
    const int largest = species::DelayFrames(g_OfflineAnalysisParams.maxDelayMs, kRate) + 1;
    ASSERT_EQ(largest, 89);
    // The stored delays beyond the separation and a sample.
    const auto beyondTheArray = [&] {
        std::vector<std::int16_t> beyond;
        for (const std::int16_t delay : Delays(StoredMeasures(file)))
            if (std::abs(delay) > largest)
                beyond.push_back(delay);
        return beyond;
    };
    ASSERT_EQ(StoredMeasures(file).size(), recording.clicks.size());
    ASSERT_EQ(beyondTheArray(), std::vector<std::int16_t>{});

    // The recording's run may have told of the high sounds, each heard by
    // one hydrophone within reach of the other's click.
    const std::size_t shown = Shown().size();
    g_ReAnalysisJobs = {true, false, false, false};
    g_ClickIdSettings->dataSelection = ScopeFile;
    auto form = MakeForm();
    TypeHighPass(*form, "12000");
    form->click(Form::runButton);
    ASSERT_EQ(Shown().size(), shown + 1) << testing::PrintToString(Shown());
    EXPECT_THAT(Shown().back(), testing::StartsWith("Individual Click Analysis|20 clicks re-analysed, "));
    EXPECT_EQ(beyondTheArray(), std::vector<std::int16_t>{});
}

// Species identification over the current section stores each click's new
// type in the file; the other sections keep theirs.
TEST_F(ClickReAnalysis, SectionRunStoresTheNewTypes)
{
    const fs::path file = RecordFile();
    Open(file);
    TClickIdSettings& settings = *g_ClickIdSettings;
    const TClickIdSettings saved = settings;
    UseEveryClickType(settings);
    // The program's classifier, as main() installs it.
    const auto previous = installClickTypeServices(nullptr);
    InstallClickClassifier();

    g_ReAnalysisJobs = {false, false, true, false};
    settings.dataSelection = ScopeSection;
    auto form = MakeForm();
    form->click(Form::runButton);
    EXPECT_EQ(form->result(), plat::IDOK);
    std::vector<int> types;
    for (const auto& record : e2e::ReadRecords(file))
        if (record.header.KindOf() == RecordKind::Click)
            types.push_back(record.header.Type);
    std::vector<int> expected(12, 7);
    expected.resize(21, 0);
    EXPECT_EQ(types, expected);
    installClickTypeServices(previous);
    settings = saved;
    settings.BuildCodeTables();
}

// A folder run opens each click file in name order and reopens the file
// that was open at its section; the picture shows the form with the run's
// progress.
TEST_F(ClickReAnalysis, FolderRunReopensTheOriginalFile)
{
    const fs::path file = RecordFile();
    const std::vector<Measures> recorded = StoredMeasures(file);
    const fs::path copy = fs::path(folder_) / "zz_copy.CLK";
    fs::copy_file(file, copy);
    WipeMeasures(copy);
    Open(file);
    ASSERT_TRUE(GoToSection(3));
    g_ReAnalysisJobs = {true, true, false, false};
    g_ClickIdSettings->dataSelection = ScopeFolder;
    auto form = MakeForm();
    EXPECT_EQ(form->text(Form::dirName), folder_);
    form->setText(Form::dirName, folder_);
    form->click(Form::runButton);
    EXPECT_EQ(form->result(), plat::IDOK);
    EXPECT_EQ(plat::ProgressBar(*form, Form::dirProgress).position(), 2);
    EXPECT_EQ(g_ClickFilePath, file.string());
    EXPECT_EQ(g_CurrentSection, FindSection(3));
    EXPECT_EQ(StoredMeasures(copy), recorded);

    plat::ProgressBar(*form, Form::dirProgress).setPosition(1);
    plat::ProgressBar(*form, Form::fileProgress).setPosition(7);
    form->enable(Form::runButton, false);
    ASSERT_TRUE(plat::grabWindowToPng(form->handle(), std::string(VELMORA_BUILD_DIR) + "/click_reanalysis_folder_run.png"));
}

// A high pass typed with no file open at 44.1 kHz means the same Hz in a
// 192 kHz file of the folder run: its clicks are measured with it, not with
// ten times the frequency (which leaves nothing below half that rate), and
// it travels from file to file through the folder's settings file.
TEST_F(ClickReAnalysis, AFilterTypedAtOneRateKeepsItsHzInAFileOfAnother)
{
    const fs::path fast = RecordFileAt(192000, "fast.wav");
    const fs::path slow = RecordFileAt(44100, "slow.wav");
    const std::vector<Measures> recorded = StoredMeasures(fast);
    ASSERT_EQ(recorded.size(), 8u);
    WipeMeasures(fast);
    ASSERT_FALSE(g_ClickFile);
    ASSERT_EQ(+g_InputWaveFormat.samplesPerSec, 44100u);
    // A folder without settings of its own: the filter typed is the one the
    // run uses in every file.
    ASSERT_TRUE(fs::remove(fs::path(folder_) / LocalDefaultsFileName()));

    g_ReAnalysisJobs = {true, true, false, false};
    g_ClickIdSettings->dataSelection = ScopeFolder;
    auto form = MakeForm();
    TypeHighPass(*form, "12000");
    form->setText(Form::dirName, folder_);
    form->click(Form::runButton);
    EXPECT_EQ(form->result(), plat::IDOK);
    // Only what the run did is told.
    ASSERT_EQ(Shown().size(), 1u);
    EXPECT_THAT(Shown()[0], testing::StartsWith("Individual Click Analysis|16 clicks re-analysed, "));
    EXPECT_EQ(Delays(StoredMeasures(fast)), Delays(recorded));
    for (const Measures& m : StoredMeasures(fast))
        EXPECT_GT(m.amplitude, 0.0f);
    EXPECT_FALSE(StoredMeasures(slow).empty());
}

// A high pass typed while a 192 kHz file is open that lies above half the
// rate of a 44.1 kHz file: the folder run tells it, naming that file, and
// leaves it as it was, and measures the 192 kHz file. With a high pass the
// 44.1 kHz file can take, the run again measures it.
TEST_F(ClickReAnalysis, AFileTheFilterLeavesNothingOfIsToldAndLeftAsItWas)
{
    const fs::path slow = RecordFileAt(44100, "slow.wav");
    const fs::path fast = RecordFileAt(192000, "fast.wav");
    const std::vector<Measures> slowRecorded = StoredMeasures(slow);
    const std::vector<Measures> fastRecorded = StoredMeasures(fast);
    ASSERT_EQ(slowRecorded.size(), 8u);
    WipeMeasures(slow);
    WipeMeasures(fast);
    const std::vector<unsigned char> slowWiped = Bytes(slow);
    Open(fast);

    g_ReAnalysisJobs = {true, false, false, false};
    g_ClickIdSettings->dataSelection = ScopeFolder;
    auto form = MakeForm();
    TypeHighPass(*form, "30000");
    form->setText(Form::dirName, folder_);
    form->click(Form::runButton);
    // The refusal, then what the run did.
    ASSERT_EQ(Shown().size(), 2u);
    EXPECT_NE(Shown()[0].find(slow.string()), std::string::npos) << Shown()[0];
    EXPECT_THAT(Shown()[1], testing::EndsWith("Click files rewritten with their changed clicks: 1 of 1."));
    EXPECT_NE(Shown()[0].find("30000 Hz"), std::string::npos) << Shown()[0];
    EXPECT_EQ(Bytes(slow), slowWiped);
    EXPECT_EQ(g_ClickFilePath, fast.string());
    EXPECT_EQ(Delays(StoredMeasures(fast)), Delays(fastRecorded));

    // Retried with a high pass below half of 44.1 kHz.
    answers_->clear();
    form = MakeForm();
    TypeHighPass(*form, "200");
    form->setText(Form::dirName, folder_);
    form->click(Form::runButton);
    EXPECT_EQ(form->result(), plat::IDOK);
    ASSERT_EQ(Shown().size(), 1u);
    EXPECT_THAT(Shown()[0], testing::HasSubstr("16 clicks re-analysed, "));
    EXPECT_EQ(Delays(StoredMeasures(slow)), Delays(slowRecorded));
}

// A folder run meets a file that may only be read: it tells so, naming the
// file, leaves it as it was and measures the other files.
TEST_F(ClickReAnalysis, AFileThatMayOnlyBeReadIsToldAndLeftAsItWas)
{
    const fs::path file = RecordFileAt(44100, "slow.wav");
    const std::vector<Measures> recorded = StoredMeasures(file);
    const fs::path viewed = fs::path(folder_) / "viewed.clk";
    fs::copy_file(file, viewed);
    WipeMeasures(file);
    WipeMeasures(viewed);
    fs::permissions(viewed, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    const std::vector<unsigned char> viewedBytes = Bytes(viewed);
    const UserFilePermissions asUser;

    g_ReAnalysisJobs = {true, false, false, false};
    g_ClickIdSettings->dataSelection = ScopeFolder;
    auto form = MakeForm();
    form->setText(Form::dirName, folder_);
    form->click(Form::runButton);
    EXPECT_EQ(Shown(), (std::vector<std::string>{"Individual Click Analysis|The click file " + viewed.string() +
                                                     " is read-only: it can be viewed but not changed.",
                                                 "Individual Click Analysis|8 clicks re-analysed, 7 changed.\nClick "
                                                 "files rewritten with their changed clicks: 1 of 1."}));
    EXPECT_EQ(Bytes(viewed), viewedBytes);
    EXPECT_EQ(Delays(StoredMeasures(file)), Delays(recorded));
}

// Re-analysis chosen from the menu and worked with the mouse, twice over
// the open file: the first run measures the wiped clicks again and tells
// how many changed and that the file was rewritten; the second finds
// nothing to change and tells so, and why, leaving the file byte for byte
// as it was. With every click typed (a type measures its clicks with its
// own filter, whatever the off-line filter) the reason names that.
TEST_F(ClickReAnalysis, EveryRunTellsWhatItDidAlsoWhenNothingChanged)
{
    TClickIdSettings& settings = *g_ClickIdSettings;
    const TClickIdSettings saved = settings;
    const auto previous = installClickTypeServices(nullptr);
    InstallClickClassifier();
    const struct {
        const char* name;
        bool typed;
        const char* unchanged;
    } cases[] = {
        {"untyped", false, "with these settings every click keeps the values it had."},
        {"typed", true,
         "every click is of a click type with a filter of its own, and measured with that filter it keeps the "
         "values it had."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.typed)
            UseEveryClickType(settings);
        const fs::path file = RecordFile();
        WipeMeasures(file);
        Open(file);
        const std::string name = file.filename().string();
        const std::vector<std::string> boxes = {
            "Individual Click Analysis|21 clicks re-analysed, 21 changed.\nThe file " + name +
                " was rewritten with the changed clicks.",
            "Individual Click Analysis|21 clicks re-analysed, 0 changed.\nThe file " + name +
                " was left as it was: " + c.unchanged,
        };
        std::vector<unsigned char> before;
        for (const std::string& box : boxes) {
            answers_->clear();
            before = Bytes(file);
            g_ReAnalysisJobs = {};
            ModalSteps steps({[&](QWidget& form) {
                std::vector<const char*> texts{"Recalculate Bearing", "Recalculate Amplitude", "Current File"};
                if (c.typed)
                    texts.push_back("Run Click Species Id");
                for (const char* text : texts)
                    for (QAbstractButton* button : form.findChildren<QAbstractButton*>())
                        if (button->text() == text) {
                            // On the box, where a click selects it.
                            EXPECT_TRUE(desktop::ClickAt(*button, QPoint(6, button->height() / 2))) << text;
                        }
                PressButton(form, "Run Now");
            }});
            QMainWindow* window = mainmenu::MainWindowWidget();
            ASSERT_TRUE(window);
            ASSERT_TRUE(mainmenu::Choose(*window, "&Analysis", CmReanalyseClicksId));
            ASSERT_TRUE(RunUntil(*app_, [&] { return steps.done() && !QApplication::activeModalWidget(); },
                                 std::chrono::seconds(30)));
            EXPECT_EQ(Shown(), std::vector<std::string>{box});
        }
        EXPECT_EQ(Bytes(file), before) << "the second run rewrote the file";
        DiscardClickFile(*app_->MDIClient());
        fs::remove(file);
    }
    installClickTypeServices(previous);
    settings = saved;
    settings.BuildCodeTables();
}

// "Cancel" during a folder run stops it after the click in hand: the run
// is false, the form stays open, and the file that was open is open again
// at its section.
TEST_F(ClickReAnalysis, CancelDuringAFolderRunReopensTheOriginalFile)
{
    const fs::path file = RecordFile();
    fs::copy_file(file, fs::path(folder_) / "a_first.clk");
    Open(file);
    ASSERT_TRUE(GoToSection(3));
    g_ReAnalysisJobs = {true, false, false, false};
    g_ClickIdSettings->dataSelection = ScopeFolder;
    auto form = MakeForm();
    form->setText(Form::dirName, folder_);
    // Seen at the first point where the run lets messages through.
    plat::postMessage(form->handle(), plat::WM_COMMAND, Form::closeButton, 0);
    form->click(Form::runButton);
    EXPECT_NE(form->result(), plat::IDOK);
    EXPECT_TRUE(form->isOpen());
    EXPECT_EQ(plat::ProgressBar(*form, Form::dirProgress).position(), 1);
    EXPECT_EQ(g_ClickFilePath, file.string());
    EXPECT_EQ(g_CurrentSection, FindSection(3));
    EXPECT_TRUE(form->isEnabled(Form::runButton));
}

// Between clicks the run lets the toolkit's events through, not only the
// program's messages: a toolkit timer fires during a section run of more
// than a thousand clicks (loaded before it), finds only Cancel open on the
// form and presses Escape, which stops the run like Cancel.
TEST_F(ClickReAnalysis, EscapeReachesTheFormDuringARunWhoseOtherControlsAreShut)
{
    ASSERT_TRUE(NewClickFileAtHome(*app_->MDIClient()));
    constexpr std::uint32_t kClicks = 1100, kSpacing = 2000;
    RecordSection("many.wav", kClicks, kSpacing);
    ASSERT_TRUE(LoadSectionClicks(0, DisplayOwner()));
    ASSERT_GT(g_CurrentSection->clicks, 1000u);
    g_ReAnalysisJobs = {true, false, false, false};
    g_ClickIdSettings->dataSelection = ScopeSection;
    auto form = MakeForm();
    QWidget* window = nullptr;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->isVisible() && widget->windowTitle().toStdString() == form->caption())
            window = widget;
    ASSERT_NE(window, nullptr);
    std::vector<int> openDuringRun;
    bool fired = false;
    QTimer::singleShot(0, [&] {
        fired = true;
        for (const int id : {Form::runButton, Form::DoBearings, Form::analSection, Form::filtersButton,
                             Form::dirSelect, Form::dirName, Form::closeButton})
            if (form->isEnabled(id))
                openDuringRun.push_back(id);
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QCoreApplication::sendEvent(window, &escape);
    });
    form->click(Form::runButton);
    EXPECT_TRUE(fired);
    EXPECT_EQ(openDuringRun, std::vector<int>{Form::closeButton});
    EXPECT_NE(form->result(), plat::IDOK);
    EXPECT_TRUE(form->isOpen());
    EXPECT_LT(plat::ProgressBar(*form, Form::fileProgress).position(), static_cast<int>(kClicks));
    for (const int id : {Form::runButton, Form::DoBearings, Form::analSection, Form::filtersButton})
        EXPECT_TRUE(form->isEnabled(id)) << id;
}

// Only what is possible can be chosen: with no file, no section and no
// display only "Current Directory", where a saved "marked area" falls to;
// Run Now needs a job, and the effort rewrite counts only with the events
// kept in the database.
TEST_F(ClickReAnalysis, ScopeFallsThroughAndRunNowNeedsAJob)
{
    g_ClickIdSettings->dataSelection = ScopeMarkedArea;
    g_ReAnalysisJobs = {};
    struct Case {
        std::uint32_t storage;
        int box;   // the one job checked, 0 none
        bool runNow;
    };
    const Case cases[] = {
        {1, 0, false},
        {1, Form::DoBearings, true},
        {1, Form::DoSpeciesId, true},
        {1, Form::rewriteEffort, false},
        {2, Form::rewriteEffort, true},
    };
    for (const Case& c : cases) {
        g_EventStorageParams.storage = c.storage;
        auto form = MakeForm();
        EXPECT_EQ(form->GetDataSelection(), ScopeFolder);
        for (int id : {Form::analMarked, Form::analSection, Form::analFile})
            EXPECT_FALSE(form->isEnabled(id)) << id;
        EXPECT_TRUE(form->isEnabled(Form::analDirectory));
        if (c.box)
            form->click(c.box);
        EXPECT_EQ(form->isEnabled(Form::runButton), c.runNow) << c.box << " storage " << c.storage;
        EXPECT_EQ(form->isEnabled(Form::SpeciesIdSettings), c.box == Form::DoSpeciesId);
    }
}

// While the program is busy, Run Now only beeps: nothing is run or saved.
TEST_F(ClickReAnalysis, RunNowWhileBusyOnlyBeeps)
{
    int beeps = 0;
    const auto previous = plat::installMessageBeep([&] { ++beeps; });
    g_ReAnalysisJobs = {true, false, false, false};
    g_ClickIdSettings->dataSelection = ScopeFolder;
    auto form = MakeForm();
    plat::installApplicationMode([] { return 2; });
    form->setText(Form::dirName, folder_);
    form->click(Form::runButton);
    plat::installMessageBeep(previous);
    EXPECT_EQ(beeps, 1);
    EXPECT_EQ(plat::ProgressBar(*form, Form::dirProgress).maximum(), 100);
    EXPECT_TRUE(form->isEnabled(Form::runButton));
}

} // namespace
