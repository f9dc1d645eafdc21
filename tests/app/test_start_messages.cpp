// The program started as the README says, in a session without
// $XDG_RUNTIME_DIR (a plain X server, a login without a session manager):
// nothing is printed at start that its user can do nothing about.
#include "platform/ipc/Deadline.h"
#include "tests/support/ChildProcess.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

std::string Contents(const fs::path& file)
{
    std::ifstream in(file);
    return {std::istreambuf_iterator<char>(in), {}};
}

TEST(StartMessages, NoWarningAboutTheRuntimeFolderAtStart)
{
    char pattern[] = "/tmp/velmora_start_XXXXXX";
    const fs::path home = ::mkdtemp(pattern);
    std::ofstream(home / "answers").put('\n');
    const fs::path log = home / "boxes.log";
    // Both output streams on one pipe; the variable gone from the program's
    // environment only.
    testsupport::ChildProcess program(
        "/bin/sh", {"-c", "exec env -u XDG_RUNTIME_DIR \"$0\" 2>&1", std::string(VELMORA_BUILD_DIR) + "/velmoraclick"},
        {"", {"VELMORA_HOME=" + home.string(), "VELMORA_SCRIPTED_ANSWERS=" + (home / "answers").string(),
              "VELMORA_SCRIPTED_LOG=" + log.string(), "QT_QPA_PLATFORM=offscreen"}});
    // The first start's box comes once the main window is being made.
    const plat::Deadline started(60s);
    while (Contents(log).find("Creating VelmoraClick defaults file") == std::string::npos && !started.expired())
        std::this_thread::sleep_for(20ms);
    ASSERT_NE(Contents(log).find("Creating VelmoraClick defaults file"), std::string::npos);
    program.stop(SIGTERM);
    const std::string output = program.readAll(plat::Deadline(10s));
    EXPECT_EQ(output.find("XDG_RUNTIME_DIR"), std::string::npos) << output;
    std::error_code error;
    fs::remove_all(home, error);
}

} // namespace
