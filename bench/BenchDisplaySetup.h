// What the display benchmarks set up before their displays: the toolkit's
// application offscreen, the display services, a settings folder of their
// own in the temporary folder, and the click identification without files.
#pragma once
#include "BenchApp.h"
#include "display/ClickServices.h"
#include "session/ClickIdSettings.h"

#include <cstdlib>
#include <filesystem>
#include <string>

namespace benchclicks {

inline void PrepareDisplays(const std::string& folder)
{
    benchapp::App();
    static auto services = InstallDisplayClickServices();
    const auto home = std::filesystem::temp_directory_path() / folder;
    std::filesystem::create_directories(home);
    ::setenv("VELMORA_HOME", home.c_str(), 1);
    if (!g_ClickIdSettings) {
        g_ClickIdSettings = new TClickIdSettings(TClickIdSettings::NoFiles{});
        g_ClickIdSettings->BuildCodeTables();
    }
}

} // namespace benchclicks
