// The real program, started as a process of its own with click files named
// on its command line: a name that cannot be opened (missing), and one too
// long for the start-up text (a folder path of over 400 characters), are
// each told with the name and the reason once the main window is there,
// and the program goes on answering and quits when told.
#include "AppTestSupport.h"

#include "acquisition/AdcMessages.h"
#include "platform/ipc/Deadline.h"
#include "platform/ipc/RegisteredMessage.h"
#include "platform/ipc/RemoteWindow.h"
#include "tests/support/ChildProcess.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using CommandLineProgram = AppFixture;

// The boxes the program showed, as its scripted answers log them
// ("caption<TAB>text", line breaks written as \n).
std::vector<std::string> LoggedBoxes(const fs::path& log)
{
    std::ifstream in(log);
    std::vector<std::string> boxes;
    for (std::string line; std::getline(in, line);)
        boxes.push_back(line);
    return boxes;
}

TEST_F(CommandLineProgram, FilesNamedOnTheCommandLineThatCannotBeOpenedAreTold)
{
    fs::path deep = home_;
    while (deep.string().size() < 420)
        deep /= std::string(60, 'd');
    fs::create_directories(deep);
    const fs::path longName = deep / "survey.clk";
    std::ofstream(longName) << "";
    const fs::path missing = home_ / "missing.clk";
    const fs::path log = home_ / "boxes.log";

    testsupport::ChildProcess program(std::string(VELMORA_BUILD_DIR) + "/velmoraclick",
                                      {missing.string(), longName.string()},
                                      {{}, {"HOME=" + home_.string(), "VELMORA_SCRIPTED_LOG=" + log.string()}});
    const std::string missingBox = "File Open\tError opening file " + missing.string() +
                                   ". \\nNo such file or directory.";
    const std::string longBox = "File Open\tError opening file " + longName.string() +
                                ". \\nThe command line holds at most 309 characters of file names.";
    const plat::Deadline told(30s);
    const auto has = [&](const std::string& box) {
        const std::vector<std::string> boxes = LoggedBoxes(log);
        return std::count(boxes.begin(), boxes.end(), box);
    };
    while ((has(missingBox) == 0 || has(longBox) == 0) && !told.expired())
        std::this_thread::sleep_for(20ms);
    EXPECT_EQ(has(missingBox), 1) << testing::PrintToString(LoggedBoxes(log));
    EXPECT_EQ(has(longBox), 1) << testing::PrintToString(LoggedBoxes(log));

    std::optional<plat::RemoteWindow> adc;
    const plat::Deadline started(30s);
    while (!(adc = plat::findWindowAnyProcess(AdcWindowClass, "")) && !started.expired())
        std::this_thread::sleep_for(20ms);
    ASSERT_TRUE(adc);
    EXPECT_EQ(plat::sendRemote(*adc, plat::registerWindowMessage("DetectorCommandMessage"), 4, 0, 20s), 1);
    EXPECT_EQ(program.waitForExit(plat::Deadline(60s)), 0);
}

} // namespace
