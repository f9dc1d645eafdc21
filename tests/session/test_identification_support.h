// Shared set-up of the identification tests: a settings folder and a click
// file folder of their own, and energy-band types made to order.
#pragma once
#include "session/ClickIdSettings.h"
#include "model/OpenFileState.h"
#include "model/SettingsBlocks.h"

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include <unistd.h>

namespace idtest {

// $VELMORA_HOME and g_ClickFilePath pointed at fresh temporary folders.
class TempFolders {
public:
    TempFolders()
    {
        static int serial = 0;
        root_ = std::filesystem::temp_directory_path() /
                ("velmora-clickid-" + std::to_string(::getpid()) + "-" + std::to_string(++serial));
        std::filesystem::create_directories(root_ / "home");
        std::filesystem::create_directories(root_ / "data");
        const char* home = std::getenv("VELMORA_HOME");
        savedHome_ = home ? std::optional<std::string>(home) : std::nullopt;
        ::setenv("VELMORA_HOME", (root_ / "home").c_str(), 1);
        savedPath_ = g_ClickFilePath;
        g_ClickFilePath.clear();
    }
    ~TempFolders()
    {
        g_ClickFilePath = savedPath_;
        if (savedHome_)
            ::setenv("VELMORA_HOME", savedHome_->c_str(), 1);
        else
            ::unsetenv("VELMORA_HOME");
        std::filesystem::remove_all(root_);
    }
    std::filesystem::path Home() const { return root_ / "home"; }
    std::filesystem::path Data() const { return root_ / "data"; }
    // Opens a click file in the data folder, as far as the file names go.
    void OpenClickFile() { g_ClickFilePath = (Data() / "VLX_test.clk").string(); }

private:
    std::filesystem::path root_;
    std::optional<std::string> savedHome_;
    std::string savedPath_;
};

inline std::shared_ptr<TClickIdNormal> NormalType(const std::string& name, std::uint8_t code,
                                                  std::int32_t cutSelection = 0)
{
    auto type = std::make_shared<TClickIdNormal>();
    type->Type = name;
    type->Code = code;
    type->cutSelection = cutSelection;
    return type;
}

} // namespace idtest
