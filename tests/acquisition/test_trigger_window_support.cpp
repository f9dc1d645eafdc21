#include "test_trigger_window_support.h"

#include "acquisition/DetectionCommand.h"
#include "model/DefaultsFile.h"
#include "model/SettingsBlocks.h"
#include "platform/ui/Application.h"

#include <cstdlib>
#include <unistd.h>

namespace twtest {

namespace {

constexpr std::uint32_t StoredBlocks = 0x2 | 0x20 | 0x20000 | 0x80000;

// The application object the windows need. Another test may have made one
// and may end it (or forget it) while the toolkit lives on, so a new one is
// made whenever none is known, and none is ever destroyed: destroying one
// could take the toolkit from under an object that is still in use.
plat::Application& TestApplication()
{
    if (plat::Application* existing = plat::Application::instance())
        return *existing;
    static int argc = 1;
    static char name[] = "acquisition_tests";
    static char* argv[] = {name, nullptr};
    static std::vector<std::unique_ptr<plat::Application>>* kept = new std::vector<std::unique_ptr<plat::Application>>;
    kept->push_back(std::make_unique<plat::Application>(argc, argv, "Velmora Click"));
    return *kept->back();
}

} // namespace

void TriggerWindowFixture::SetUp()
{
    char pattern[] = "/tmp/velmora_trigwin_XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    home_ = pattern;
    const char* home = std::getenv("VELMORA_HOME");
    oldHome_ = home ? std::optional<std::string>(home) : std::nullopt;
    ::setenv("VELMORA_HOME", home_.c_str(), 1);
    TestApplication();
    answers_ = std::make_shared<plat::ScriptedAnswers>();
    previousUi_ = plat::installUiServices(answers_);
    plat::installApplicationMode([this] { return mode_; });
    ResetAllSettings();
    ClearDetectionCommand();
    ASSERT_EQ(SaveAllDefaultSettings(StoredBlocks), StoredBlocks);
    frame_ = std::make_unique<plat::Frame>("Trigger windows", std::make_unique<plat::MdiClient>());
    frame_->show(plat::ShowCommand::Normal);
    Pump();
}

void TriggerWindowFixture::TearDown()
{
    frame_.reset();
    Pump();
    plat::installApplicationMode(nullptr);
    plat::installUiServices(previousUi_);
    ResetAllSettings();
    ClearDetectionCommand();
    if (oldHome_)
        ::setenv("VELMORA_HOME", oldHome_->c_str(), 1);
    else
        ::unsetenv("VELMORA_HOME");
    std::error_code error;
    std::filesystem::remove_all(home_, error);
}

void TriggerWindowFixture::Pump() { TestApplication().processEvents(); }

std::vector<std::string> TriggerWindowFixture::Shown() const
{
    std::vector<std::string> shown;
    for (const auto& box : answers_->shown())
        shown.push_back(box.caption + "|" + box.text);
    return shown;
}

} // namespace twtest
