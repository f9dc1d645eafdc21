// The session of a test program without windows: its boxes go to the
// platform's message boxes (answered and recorded by the test's script),
// and the rest of what it tells the windows is dropped.
#include "platform/core/Seams.h"
#include "session/SessionListener.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

class SessionBoxes : public NoSessionWindows {
public:
    int Message(plat::WindowHandle owner, const std::string& text, const std::string& caption,
                unsigned style) override
    {
        return plat::messageBox(owner, text, caption, style);
    }
};

class SessionBoxesEnvironment : public ::testing::Environment {
public:
    void SetUp() override { installSessionListener(std::make_shared<SessionBoxes>()); }
    void TearDown() override { installSessionListener(nullptr); }
};

[[maybe_unused]] ::testing::Environment* const environment =
    ::testing::AddGlobalTestEnvironment(new SessionBoxesEnvironment);

} // namespace
