// A run of the program with a user's Matlab classifier: scheme 2 with
// real-time classification, direct WAV input (device 4) of a generated
// recording, and the classifier running on the program's own Octave
// engine; every stored click carries the code the classifier gave its
// waveform. A classifier that hangs, fails or ends Matlab costs the run at
// most two deadlines, is told once, and every click is still stored.
#include "AppTestSupport.h"
#include "test_end_to_end_recording.h"

#include "app/RunControl.h"
#include "app/SonadexMDIClient.h"
#include "identification/IdentificationStart.h"
#include "model/ClickTypeServices.h"
#include "model/OpenFileState.h"
#include "model/SettingsBlocks.h"
#include "tests/identification/MatlabTestSupport.h"
#include "tests/support/ProcessList.h"

#include <cstring>
#include <fstream>

namespace {

namespace fs = std::filesystem;

// Each run here goes the same way: a generated recording is written, the program detects clicks in
// it, and the click records are read back from the stored file and compared with what the
// classifier should have given. The fixture puts the identification services in place before a
// test and takes them away after it. The classifier is a function file, either written by
// Classifier or the shared fixture one, and is chosen through a MatlabSettings object that
// outlives the program. The Octave object must exist before the run starts. RunWith serves the
// failing classifiers, while the first test runs the steps itself because it also needs flags and
// waveforms.
class MatlabRun : public AppFixture {
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        InstallIdentification();
    }
    void TearDown() override
    {
        installClickTypeServices(nullptr);
        AppFixture::TearDown();
    }

    // A user's classifier of the given body in the settings folder.
    std::string Classifier(const std::string& name, const std::string& body) const
    {
        fs::create_directories(home_ / "classifiers");
        const fs::path file = home_ / "classifiers" / (name + ".m");
        // The answer is preset to empty, so a request the body does not handle still returns a
        // defined value. The function has the name of its file, and the temporary stream is closed
        // at the end of the statement, so the file is complete before its path is handed out.
        std::ofstream(file) << "function answer = " << name << " (request, clickWave)\n  answer = [];\n"
                            << body << "end\n";
        return file.string();
    }

    // What a run with a classifier left: the types of the clicks stored
    // (nothing when the run did not end in time) and the boxes it showed.
    struct RunOutcome {
        // An empty optional means the run did not end, while an empty list means it ended without
        // storing a click.
        std::optional<std::vector<int>> types;
        std::vector<std::string> shown;
    };
    RunOutcome RunWith(const std::string& classifier, const e2e::Recording& recording)
    {
        e2e::WriteWav(home_ / "whales.wav", recording);
        const std::string folder = (home_ / "clicks").string();
        matlabtest::MatlabSettings settings(classifier);
        RunOutcome outcome;
        bool ended = false;
        {
            auto app = StartApp();
            TSonadexMDIClient& client = *app->MDIClient();
            answers_->clear();   // the new defaults file
            e2e::UseDirectWavInput(home_ / "whales.wav", folder);
            g_TriggerParams.classifyNewClicks = 1;
            // EXPECT and not ASSERT, because ASSERT returns without a value and this method
            // returns an outcome.
            EXPECT_EQ(client.OpenWavFile(), 0);
            client.CmStart();
            EXPECT_TRUE(g_ClickFile);
            ended = RunUntil(*app, [&] { return !client.NewFile && !g_DetectionThread && app->GetMode() == 1; },
                             std::chrono::seconds(120));
            // Taken before the file is closed, so the question answered below does not count among
            // the run's boxes.
            outcome.shown = Shown();
            // The program's own shut-down: the open file is saved and closed.
            if (g_ClickFile) {
                answers_->answerBox(plat::IDYES);
                client.CloseClickFile();
            }
        }
        // Reset ahead of the early return, so that a run that timed out does not leave
        // classification on for the next one.
        g_TriggerParams.classifyNewClicks = 0;
        if (!ended)
            return outcome;
        outcome.types.emplace();
        for (const e2e::StoredRecord& record : e2e::ReadRecords(fs::path(folder) / "whales.clk"))
            if (record.header.KindOf() == RecordKind::Click)
                outcome.types->push_back(record.header.Type);
        return outcome;
    }
};

TEST_F(MatlabRun, EveryStoredClickCarriesTheCodeTheClassifierGaveIt)
{
    ASSERT_TRUE(matlabtest::OctaveInstalled()) << matlabtest::kOctaveMissing;
    const e2e::Recording recording = e2e::PlanRecording(44100, 4 * 44100 + 777, 25, 5003);
    e2e::WriteWav(home_ / "whales.wav", recording);
    const std::string folder = (home_ / "clicks").string();
    matlabtest::OctaveMatlab octave;
    matlabtest::MatlabSettings settings(matlabtest::kFixtureClassifier.string());
    {
        auto app = StartApp();
        TSonadexMDIClient& client = *app->MDIClient();
        answers_->clear();   // the new defaults file
        e2e::UseDirectWavInput(home_ / "whales.wav", folder);
        g_TriggerParams.classifyNewClicks = 1;
        ASSERT_EQ(client.OpenWavFile(), 0);
        client.CmStart();
        ASSERT_TRUE(g_ClickFile);
        ASSERT_TRUE(RunUntil(*app, [&] { return !client.NewFile && !g_DetectionThread && app->GetMode() == 1; },
                             std::chrono::seconds(120)));
        // The command is built from the classifier's function name, and is checked while the click
        // file is still open.
        EXPECT_EQ(g_MatlabIdCommand, "clickType = clickClasses('ANAL', clickWave)");
        EXPECT_TRUE(client.CloseClickFile());
    }
    g_TriggerParams.classifyNewClicks = 0;

    std::size_t clicks = 0;
    for (const e2e::StoredRecord& record : e2e::ReadRecords(fs::path(folder) / "whales.clk")) {
        if (record.header.KindOf() != RecordKind::Click)
            continue;
        ++clicks;
        // The payload holds 16-bit samples, so 512 bytes make 256 frames.
        std::vector<std::int16_t> frames(record.payload.size() / 2);
        std::memcpy(frames.data(), record.payload.data(), frames.size() * 2);
        const int type = record.header.Type, flags = record.header.Flags;
        EXPECT_EQ(flags & ClickFlagUnprocessed, 0) << clicks;
        // The expected type is worked out again from the stored samples, which ties each code to
        // its own waveform and not just to its place in the file.
        EXPECT_EQ(type, matlabtest::FixtureClassifierType(frames)) << clicks;
    }
    // Without this count the loop above would also pass on a file with no clicks.
    EXPECT_EQ(clicks, recording.clicks.size());
    EXPECT_EQ(Shown(), std::vector<std::string>{});
}

TEST_F(MatlabRun, AClassifierThatHangsCostsTwoDeadlinesAndEveryClickIsStoredWithTypeZero)
{
    ASSERT_TRUE(matlabtest::OctaveInstalled()) << matlabtest::kOctaveMissing;
    // Noted before any Octave of this test starts, to be compared once the run is over.
    const auto children = testsupport::ChildProcesses();
    const e2e::Recording recording = e2e::PlanRecording(44100, 4 * 44100 + 777, 25, 5003);
    // Only 'ANAL' hangs, so the start succeeds and the first click meets the deadline. The loop's
    // 1000 s exceed the 120 s that RunWith waits, so the run can end in time only if the call is
    // given up.
    const std::string hangs = Classifier("hangs", "  if (strcmp (request, 'ANAL'))\n    t = tic ();\n"
                                                  "    while (toc (t) < 1000)\n    end\n  end\n");
    matlabtest::OctaveMatlab octave;
    // Replaces the engine with one that waits 2 s, so two missed deadlines cost about 4 s. This
    // has to follow the Octave object and come before the path is asked for.
    installMatlabEngine(std::make_shared<MatlabEngine>(MatlabLibraryNames{}, MatlabDeadlines{std::chrono::seconds(2)}));
    const std::string program = matlabEngine()->OctaveProgramPath();
    const RunOutcome run = RunWith(hangs, recording);
    ASSERT_TRUE(run.types) << "the run did not end";
    // One zero for each planned click, so a lost click fails the comparison as well as a wrong
    // type.
    EXPECT_EQ(*run.types, std::vector<int>(recording.clicks.size(), 0));
    // The list has a single entry: the second missed deadline must not show another box.
    EXPECT_EQ(run.shown, std::vector<std::string>{
                           "Matlab Classifier Failure|" + hangs + " did not answer within 2 s (Octave program " +
                           program +
                           ").\n\nMatlab was ended and started again, and the click was stored with type 0. "
                           "Should this happen again, every later click of this run is stored with type 0."});
    // Neither the Octave given up nor the one started again is left.
    EXPECT_EQ(testsupport::ChildProcesses(), children);
}

TEST_F(MatlabRun, AFailingClassifierIsToldOnceAndTheRunGoesOnWithTypeZero)
{
    ASSERT_TRUE(matlabtest::OctaveInstalled()) << matlabtest::kOctaveMissing;
    const e2e::Recording recording = e2e::PlanRecording(44100, 4 * 44100 + 777, 25, 5003);
    // The three bodies fail at different points: at the 'INIT' request, with an error on a click,
    // and by ending the Octave process on a click.
    const struct {
        const char* name;
        const char* body;
        const char* told;   // after the function's path
    } cases[] = {
        {"noModel", "  if (strcmp (request, 'INIT'))\n    error ('no model file here');\n  end\n",
         " failed to start (its 'INIT' request):\nerror: no model file here\n\nThe clicks of this run are stored "
         "with type 0."},
        {"brokenModel", "  if (strcmp (request, 'ANAL'))\n    error ('the model is broken');\n  end\n",
         " failed on a click:\nerror: the model is broken\n\nThe click was stored with type 0, as is every click "
         "it fails on in this run."},
        {"quits", "  if (strcmp (request, 'ANAL'))\n    exit (3);\n  end\n",
         " ended Matlab (Octave program %s).\n\nMatlab was ended and started again, and the click was stored with "
         "type 0. Should this happen again, every later click of this run is stored with type 0."},
    };
    for (const auto& c : cases) {
        const std::string classifier = Classifier(c.name, c.body);
        // Made anew for each case, so a process ended by one classifier is not carried into the
        // next.
        matlabtest::OctaveMatlab octave;
        std::string told = c.told;
        // Only the "quits" text has the placeholder; the path can be filled in only once the
        // engine exists. The other texts stay as they are.
        if (const std::size_t at = told.find("%s"); at != std::string::npos)
            told.replace(at, 2, matlabEngine()->OctaveProgramPath());
        const RunOutcome run = RunWith(classifier, recording);
        ASSERT_TRUE(run.types) << c.name;
        EXPECT_EQ(*run.types, std::vector<int>(recording.clicks.size(), 0)) << c.name;
        EXPECT_EQ(run.shown, std::vector<std::string>{"Matlab Classifier Failure|" + classifier + told}) << c.name;
        // Each case uses the same file name, so the folder is emptied to have the next one read
        // only clicks of its own run.
        fs::remove_all(home_ / "clicks");
    }
}

} // namespace
