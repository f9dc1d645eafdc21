// Every test process gets a runtime folder of its own, so that windows,
// services and pipes published by tests running in parallel never meet.
// Programs a test starts inherit the folder and so find that test's windows.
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
        if (::mkdtemp(pattern.data())) {
            folder = pattern;
            ::setenv("XDG_RUNTIME_DIR", folder.c_str(), 1);
        }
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
