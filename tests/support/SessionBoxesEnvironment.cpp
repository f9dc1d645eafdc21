// The session of a test program without windows: its boxes go to the
// platform's message boxes (answered and recorded by the test's script),
// and the rest of what it tells the windows is dropped.
#include "platform/core/Seams.h"
#include "session/SessionListener.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

class SessionBoxes : public SessionListener {
public:
    int Message(plat::WindowHandle owner, const std::string& text, const std::string& caption,
                unsigned style) override
    {
        return plat::messageBox(owner, text, caption, style);
    }
    void ShowProgress(plat::WindowHandle, int, const std::string&) override {}
    void SetProgress(int) override {}
    void CloseProgress() override {}
    void ShowMessageInfo(plat::WindowHandle, const std::string&) override {}
    void CloseMessageInfo() override {}
    void KeepWindowsLive() override {}
    void OpenCheckDatabaseForm(plat::WindowHandle) override {}
    void EventsGone() override {}
    void StorageChanged(std::uint32_t) override {}
    std::int32_t LoadedSection() override { return -1; }
    std::vector<std::string> ClickTypeNames() override { return {}; }
};

class SessionBoxesEnvironment : public ::testing::Environment {
public:
    void SetUp() override { installSessionListener(std::make_shared<SessionBoxes>()); }
    void TearDown() override { installSessionListener(nullptr); }
};

[[maybe_unused]] ::testing::Environment* const environment =
    ::testing::AddGlobalTestEnvironment(new SessionBoxesEnvironment);

} // namespace
