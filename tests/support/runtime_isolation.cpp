// Every test process gets a runtime folder and a temporary folder of its
// own, so that windows, services, pipes and scratch files of tests running in
// parallel never meet. Programs a test starts inherit both and so find that
// test's windows.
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

} // namespace
