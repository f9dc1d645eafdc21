// Every test process gets a runtime folder and a temporary folder of its
// own, so that windows, services, pipes and scratch files of tests running in
// parallel never meet. Programs a test starts inherit both and so find that
// test's windows. Each test starts in the working folder the process started
// in: the program moves into the folder of the click file it opens, and a
// test that removes its scratch folder would otherwise leave the tests after
// it, and the programs they start, in a folder that is gone.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <unistd.h>

namespace {

struct RuntimeIsolation {
    std::string folder;

    RuntimeIsolation()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "velmora-test-runtime-XXXXXX").string();
        if (!::mkdtemp(pattern.data()))
            return;
        folder = pattern;
        std::error_code ignored;
        const std::filesystem::path run = folder + "/run", tmp = folder + "/tmp";
        if (std::filesystem::create_directory(run, ignored)) {
            std::filesystem::permissions(run, std::filesystem::perms::owner_all, ignored);
            ::setenv("XDG_RUNTIME_DIR", run.c_str(), 1);
        }
        if (std::filesystem::create_directory(tmp, ignored))
            ::setenv("TMPDIR", tmp.c_str(), 1);
    }
    ~RuntimeIsolation()
    {
        std::error_code ignored;
        if (!folder.empty())
            std::filesystem::remove_all(folder, ignored);
    }
};

const RuntimeIsolation isolation;

class StartingFolder : public ::testing::EmptyTestEventListener {
public:
    void OnTestEnd(const ::testing::TestInfo&) override
    {
        std::error_code ignored;
        if (!folder_.empty())
            std::filesystem::current_path(folder_, ignored);
    }

private:
    std::filesystem::path folder_ = [] {
        std::error_code ignored;
        return std::filesystem::current_path(ignored);
    }();
};

[[maybe_unused]] const bool startingFolderKept =
    (::testing::UnitTest::GetInstance()->listeners().Append(new StartingFolder), true);

} // namespace
