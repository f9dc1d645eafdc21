/*
 * Builds the settings path afresh from the environment on each call, makes the folder if it is
 * missing and joins file names to it.
 */
#include "platform/files/SettingsFolder.h"

#include <cstdlib>
#include <pwd.h>
#include <unistd.h>

namespace plat {
namespace {

std::filesystem::path environmentPath(const char* name)
{
    const char* value = std::getenv(name);
    // An unset variable and one set to nothing both give an empty path, so callers need only one
    // test.
    return value ? std::filesystem::path(value) : std::filesystem::path();
}

std::filesystem::path homeFolder()
{
    std::filesystem::path home = environmentPath("HOME");
    if (!home.empty())
        return home;
    if (const passwd* user = ::getpwuid(::getuid()))
        return user->pw_dir;
    return std::filesystem::temp_directory_path();
}

} // namespace

std::filesystem::path settingsFolder()
{
    std::filesystem::path folder = environmentPath("VELMORA_HOME");
    if (folder.empty()) {
        const std::filesystem::path config = environmentPath("XDG_CONFIG_HOME");
        // An unset variable is not absolute either, so it also leads to the home folder.
        folder = config.is_absolute() ? config / "velmoraclick" : homeFolder() / ".config" / "velmoraclick";
    }
    std::error_code error;   // a folder that cannot be made shows up when its files are written
    std::filesystem::create_directories(folder, error);
    return folder;
}

std::filesystem::path settingsFile(const std::string& name)
{
    return settingsFolder() / name;
}

} // namespace plat
