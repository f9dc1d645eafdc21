/*
 * Checks the replaceable services behind message boxes, file dialogs, progress display and the
 * application mode. Answers are queued in code or loaded from a script file, then used up through
 * the free functions once the script is installed, or directly on the script object. What is
 * installed holds for the whole process, so a test that replaces a service puts the default back
 * before it ends.
 */
#include "platform/core/Seams.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

using namespace plat;

namespace {

// The process id in the name keeps test processes that run at the same time apart. The caller
// removes the file.
std::filesystem::path scratchFile(const std::string& name, const std::string& contents)
{
    const auto path = std::filesystem::temp_directory_path()
                      / ("velmora-seams-" + std::to_string(::getpid()) + "-" + name);
    std::ofstream(path) << contents;
    return path;
}

} // namespace

TEST(Seams, DefaultAnswerIsTheDefaultButton)
{
    // The default is picked by position: the second button of MB_ABORTRETRYIGNORE is Retry, so
    // MB_DEFBUTTON2 gives IDRETRY. An icon flag in the style must not change the answer.
    const struct {
        unsigned style;
        int answer;
    } cases[] = {
        {MB_OK, IDOK},
        {MB_OK | MB_ICONEXCLAMATION, IDOK},
        {MB_OKCANCEL, IDOK},
        {MB_OKCANCEL | MB_DEFBUTTON2, IDCANCEL},
        {MB_YESNO | MB_ICONQUESTION, IDYES},
        {MB_YESNO | MB_DEFBUTTON2, IDNO},
        {MB_YESNO | MB_DEFBUTTON3, IDYES},   // no third button: the first
        {MB_YESNOCANCEL | MB_DEFBUTTON3, IDCANCEL},
        {MB_ABORTRETRYIGNORE | MB_DEFBUTTON2, IDRETRY},
        {MB_RETRYCANCEL, IDRETRY},
    };
    for (const auto& c : cases)
        EXPECT_EQ(defaultAnswer(c.style), c.answer) << std::hex << c.style;
}

TEST(Seams, ScriptAnswersFromItsQueuesThenByDefaultAndRecordsEveryBox)
{
    auto script = std::make_shared<ScriptedAnswers>();
    auto previous = installUiServices(script);
    // Boxes and files have separate queues. The empty file answer is itself an entry, a cancel
    // that takes its turn after the path.
    script->answerBox(IDNO);
    script->answerFile("/data/a.clk");
    script->answerFile(std::nullopt);

    EXPECT_EQ(messageBox(0, "Save changes?", "VelmoraClick", MB_YESNO), IDNO);
    // The one queued box answer is used up, so the style decides: the second button of OK and
    // Cancel is Cancel.
    EXPECT_EQ(messageBox(0, "No Wav file", "Error", MB_OKCANCEL | MB_DEFBUTTON2), IDCANCEL);
    FileDialogRequest request;
    request.title = "Open click file";
    EXPECT_EQ(fileDialog(0, request), std::optional<std::string>("/data/a.clk"));
    EXPECT_EQ(fileDialog(0, request), std::nullopt);
    EXPECT_EQ(fileDialog(0, request), std::nullopt);   // nothing queued: cancelled

    const auto shown = script->shown();
    // Stops the test here on a wrong count, because the lines below index into the list.
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].caption, "VelmoraClick");
    EXPECT_EQ(shown[0].text, "Save changes?");
    EXPECT_EQ(shown[1].style, unsigned(MB_OKCANCEL | MB_DEFBUTTON2));
    EXPECT_EQ(script->fileRequests().size(), 3u);
    EXPECT_EQ(script->fileRequests()[0].title, "Open click file");

    // Installing returns the services that were in place, and null brings back the default, so
    // this line both checks and cleans up.
    EXPECT_EQ(installUiServices(nullptr), script);
    EXPECT_NE(&uiServices(), script.get());   // the headless default again
    (void)previous;
}

TEST(Seams, ScriptFileLoadsWhollyOrNotAtAll)
{
    // Covers comments on their own line and after an answer, a blank line, answers by word in
    // either case and by number. Box 4 comes back as IDRETRY.
    const auto good = scratchFile("good", "# answers\nbox no\nbox 4   # retry\n\nfile /tmp/x.wav\nfile-cancel\nbox YES\n");
    ScriptedAnswers script;
    ASSERT_TRUE(script.loadFile(good.string()));
    EXPECT_EQ(script.messageBox(0, "t", "c", MB_OK), IDNO);
    EXPECT_EQ(script.messageBox(0, "t", "c", MB_OK), IDRETRY);
    EXPECT_EQ(script.messageBox(0, "t", "c", MB_OK), IDYES);
    // The three box answers are used up, so this is the default of MB_OK. The file lines between
    // them did not count as box answers.
    EXPECT_EQ(script.messageBox(0, "t", "c", MB_OK), IDOK);
    EXPECT_EQ(script.fileDialog(0, {}), std::optional<std::string>("/tmp/x.wav"));
    EXPECT_EQ(script.fileDialog(0, {}), std::nullopt);

    // The last script starts with a valid line. Had its "box 1" been kept when the second line
    // failed, the box below would answer 1 instead of the default IDNO.
    for (const char* bad : {"box maybe\n", "box\n", "file\n", "answer 1\n", "box 1\nfile-cancel now\n"}) {
        const auto path = scratchFile("bad", bad);
        ScriptedAnswers fresh;
        EXPECT_FALSE(fresh.loadFile(path.string())) << bad;
        EXPECT_EQ(fresh.messageBox(0, "t", "c", MB_YESNO | MB_DEFBUTTON2), IDNO) << bad;
        std::filesystem::remove(path);
    }
    EXPECT_FALSE(script.loadFile("/nonexistent/answers"));
    std::filesystem::remove(good);
}

TEST(Seams, ShownBoxesAreLoggedOneLineEach)
{
    // The variable is set only while the script object is constructed, so the log path must be
    // taken then and not at the first box.
    const auto log = scratchFile("log", "");
    ::setenv("VELMORA_SCRIPTED_LOG", log.c_str(), 1);
    ScriptedAnswers script;
    ::unsetenv("VELMORA_SCRIPTED_LOG");
    script.messageBox(0, "Line one\nline\ttwo", "Cap\\tion", MB_OK);
    script.messageBox(0, "Second", "Other", MB_OK);
    std::ifstream in(log);
    std::stringstream text;
    text << in.rdbuf();
    // A line is caption, tab, text. Backslashes, newlines and tabs inside either part are escaped,
    // so a raw tab is only the separator and a raw newline only the end of a box.
    EXPECT_EQ(text.str(), "Cap\\\\tion\tLine one\\nline\\ttwo\nOther\tSecond\n");
    std::filesystem::remove(log);
}

TEST(SeamsDeathTest, EnvironmentScriptAnswersTheDefaultServices)
{
    // The threadsafe style runs the test binary again for the child instead of only forking. The
    // child therefore repeats the lines above EXPECT_EXIT and writes a scratch file under its own
    // process id.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const auto path = scratchFile("env", "box no\n");
    // A fresh process, so that the default services are made after the variable is set.
    EXPECT_EXIT(
        {
            ::setenv("VELMORA_SCRIPTED_ANSWERS", path.c_str(), 1);
            const int answer = messageBox(0, "Delete?", "VelmoraClick", MB_YESNO);
            std::filesystem::remove(path);   // the child made its own copy
            std::exit(answer);
        },
        ::testing::ExitedWithCode(IDNO), "");
    // Removes the parent's file, which has a different name from the child's.
    std::filesystem::remove(path);
}

TEST(Seams, ProgressAndApplicationModeHaveDefaultsAndCanBeReplaced)
{
    progress().show("Loading", "file");   // the silent default
    progress().set(50);
    progress().close();
    EXPECT_EQ(applicationMode(), 1);
    int mode = 4;
    // The function refers to the local variable mode, so it must be uninstalled before this test
    // returns. Installing an empty function does that and brings back mode 1.
    installApplicationMode([&] { return mode; });
    EXPECT_EQ(applicationMode(), 4);
    installApplicationMode({});
    EXPECT_EQ(applicationMode(), 1);

    struct Recorder : ProgressSink {
        std::vector<int> percents;
        void show(const std::string&, const std::string&) override {}
        void set(int percent) override { percents.push_back(percent); }
        void close() override {}
    };
    auto recorder = std::make_shared<Recorder>();
    installProgress(recorder);
    progress().set(30);
    installProgress(nullptr);
    progress().set(60);
    // The 60 went to the default sink after the recorder was uninstalled, so only the 30 is
    // recorded.
    EXPECT_EQ(recorder->percents, std::vector<int>{30});
}
