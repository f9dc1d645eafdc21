// What every fuzz target shares. Called from a target's
// LLVMFuzzerTestOneInput, on the one thread libFuzzer runs it on.
#pragma once
#include "platform/core/Seams.h"

#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace fuzzsupport {

// Message boxes are answered and forgotten, so a long run keeps no record of them.
class QuietBoxes : public plat::UiServices {
public:
    int messageBox(plat::WindowHandle, const std::string&, const std::string&, unsigned style) override
    {
        return plat::defaultAnswer(style);
    }
    std::optional<std::string> fileDialog(plat::WindowHandle, const plat::FileDialogRequest&) override
    {
        return std::nullopt;
    }
};

// Installs QuietBoxes the first time it is called; later calls do nothing.
inline void SilenceMessageBoxes()
{
    static const auto installed = plat::installUiServices(std::make_shared<QuietBoxes>());
    (void)installed;
}

// A folder of this process's own under the temporary folder, removed when
// the process ends; it is also made the program's settings folder, so a
// target that reads settings files never touches the user's. Call it once
// (keep the path in a function-local static).
inline std::filesystem::path PrivateFolder(const std::string& name)
{
    struct Folder {
        std::filesystem::path path;
        ~Folder()
        {
            std::error_code ignored;
            std::filesystem::remove_all(path, ignored);
        }
    };
    std::string pattern = (std::filesystem::temp_directory_path() / (name + ".XXXXXX")).string();
    if (!::mkdtemp(pattern.data()))
        std::abort();
    static Folder folder{pattern};
    ::setenv("VELMORA_HOME", pattern.c_str(), 1);
    return folder.path;
}

} // namespace fuzzsupport
