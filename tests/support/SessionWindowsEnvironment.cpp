// The session of a test program that links the program's windows tells
// them what it does, as in the program (app/SessionWindows.h), whether or
// not a test starts the application.
#include "app/SessionWindows.h"
#include "session/SessionListener.h"

#include <gtest/gtest.h>

namespace {

class SessionWindowsEnvironment : public ::testing::Environment {
public:
    void SetUp() override { InstallSessionWindows(); }
    void TearDown() override { installSessionListener(nullptr); }
};

[[maybe_unused]] ::testing::Environment* const environment =
    ::testing::AddGlobalTestEnvironment(new SessionWindowsEnvironment);

} // namespace
