/*
 * Gives each test a settings folder of its own and runs the real application in it. SetUp makes
 * the folder, points the environment at it and installs the scripted answers, all before StartApp
 * builds the application; TearDown undoes this. Waiting goes through RunUntil, which handles
 * events on the calling thread. The open click file is a global, g_ClickFile, so one left open
 * would outlive its test.
 */
#include "AppTestSupport.h"

#include "app/SonadexMDIClient.h"
#include "tests/support/StandInTrace.h"
#include "model/ConfigurationName.h"
#include "model/OpenFileState.h"
#include "model/SettingsBlocks.h"
#include "session/ClickFileSession.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <thread>
#include <unistd.h>

void AppFixture::SetUp()
{
    char pattern[] = "/tmp/velmora_app_XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    home_ = pattern;
    ::setenv("VELMORA_HOME", home_.c_str(), 1);
    // Messages across processes use one folder for the life of the process.
    static const std::string runtime = [] {
        // Made once per process and shared by later tests, so TearDown leaves this folder in
        // place.
        char runPattern[] = "/tmp/velmora_app_run_XXXXXX";
        return std::string(::mkdtemp(runPattern));
    }();
    ::setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
    // With a script named, the application keeps the answers installed here.
    std::ofstream(home_ / "answers").put('\n');
    ::setenv("VELMORA_SCRIPTED_ANSWERS", (home_ / "answers").c_str(), 1);
    answers_ = std::make_shared<plat::ScriptedAnswers>();
    plat::installUiServices(answers_);
    SetConfigurationName("");
    ClearStandInCalls();
}

void AppFixture::TearDown()
{
    // The program closes its file before its window goes; one left open
    // would be taken up by the next test's window.
    if (g_ClickFile) {
        // Records the failure without returning, so the rest of the clean-up still runs.
        ADD_FAILURE() << "the click file " << g_ClickFilePath << " was left open";
        ReleaseClickFile();
    }
    plat::installUiServices(nullptr);
    SetConfigurationName("");
    ::unsetenv("VELMORA_SCRIPTED_ANSWERS");
    ::unsetenv("VELMORA_HOME");
    // With an error code passed, a failed removal is ignored instead of throwing.
    std::error_code error;
    std::filesystem::remove_all(home_, error);
}

std::unique_ptr<TSonadexApp> AppFixture::StartApp(const std::string& startupText)
{
    static char name[] = "app_tests";
    static char* argv[] = {name, nullptr};
    auto app = std::make_unique<TSonadexApp>(1, argv, startupText);
    app->InitInstance();
    // EXPECT rather than ASSERT, as ASSERT cannot be used in a function that returns a value;
    // after a time-out the test still gets the application.
    EXPECT_TRUE(RunUntil(*app, [&] { return app->MDIClient()->AdcWindow() != 0; }));
    return app;
}

bool AppFixture::RunUntil(TSonadexApp& app, const std::function<bool()>& done, std::chrono::milliseconds timeout)
{
    const auto end = std::chrono::steady_clock::now() + timeout;
    // The condition is tested before the clock, so one that already holds returns true without any
    // event being handled.
    while (!done()) {
        if (std::chrono::steady_clock::now() > end)
            return false;
        app.processEvents();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

bool AppFixture::NewClickFileAtHome(TSonadexMDIClient& client)
{
    const std::string folder = (home_ / "clicks").string();
    std::snprintf(g_FileOptionParams.folder, sizeof g_FileOptionParams.folder, "%s", folder.c_str());
    g_OutputFolder = folder;
    client.CmFileNew();
    return g_ClickFile != nullptr;
}

bool AppFixture::DiscardClickFile(TSonadexMDIClient& client)
{
    // Both answers are queued beforehand because the boxes are asked inside CloseClickFile.
    answers_->answerBox(plat::IDNO);
    answers_->answerBox(plat::IDYES);
    return client.CloseClickFile();
}

std::vector<std::string> AppFixture::Shown(std::size_t from) const
{
    std::vector<std::string> shown;
    const auto& boxes = answers_->shown();
    for (std::size_t i = from; i < boxes.size(); ++i)
        shown.push_back(boxes[i].caption + "|" + boxes[i].text);
    return shown;
}
