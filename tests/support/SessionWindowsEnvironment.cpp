// The session of a test program that links the program's windows tells
// them what it does, and the windows reach the program's shell, as in the
// program (app/SessionWindows.h, app/ProgramShellImpl.h), whether or not a
// test starts the application.
#include "app/ProgramShellImpl.h"
#include "app/SessionWindows.h"
#include "session/ProgramShell.h"
#include "session/SessionListener.h"

#include <gtest/gtest.h>

namespace {

class SessionWindowsEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        InstallSessionWindows();
        InstallProgramShell();
    }
    void TearDown() override
    {
        installProgramShell(nullptr);
        installSessionListener(nullptr);
    }
};

[[maybe_unused]] ::testing::Environment* const environment =
    ::testing::AddGlobalTestEnvironment(new SessionWindowsEnvironment);

} // namespace
