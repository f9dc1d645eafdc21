#include "test_trigger_window_support.h"
#include "test_pages_gui.h"

#include "acquisition/DetectionCommand.h"
#include "model/DefaultsFile.h"
#include "model/SettingsBlocks.h"
#include "platform/ui/Application.h"

#include <cstdlib>
#include <unistd.h>

namespace twtest {

namespace {

constexpr std::uint32_t StoredBlocks = 0x2 | 0x20 | 0x20000 | 0x80000;

} // namespace

void TriggerWindowFixture::SetUp()
{
    char pattern[] = "/tmp/velmora_trigwin_XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    home_ = pattern;
    const char* home = std::getenv("VELMORA_HOME");
    oldHome_ = home ? std::optional<std::string>(home) : std::nullopt;
    ::setenv("VELMORA_HOME", home_.c_str(), 1);
    PagesTestApplication();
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

void TriggerWindowFixture::Pump() { PagesTestApplication().processEvents(); }

std::vector<std::string> TriggerWindowFixture::Shown() const
{
    std::vector<std::string> shown;
    for (const auto& box : answers_->shown())
        shown.push_back(box.caption + "|" + box.text);
    return shown;
}

} // namespace twtest
