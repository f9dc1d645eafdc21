#include "model/ConfigurationName.h"

#include "model/WavFileInfo.h"

namespace {

// Function-local, so that the settings built during static initialisation
// may ask for the names before this file's globals exist.
std::string& storedName()
{
    static std::string name;
    return name;
}

std::string withName(const char* plain, const char* before, const char* after)
{
    const std::string& name = storedName();
    return name.empty() ? std::string(plain) : before + name + after;
}

} // namespace

void SetConfigurationName(const std::string& name)
{
    storedName() = name;
    // The defaults again, then the section of this configuration's ini file,
    // so that reads and writes use one file.
    g_WavFileInfo = WAVFileInfo{};
}

const std::string& ConfigurationName() { return storedName(); }

std::string IniFileName() { return withName("VelmoraClick.ini", "VelmoraClick_", ".ini"); }
std::string DefaultsFileName() { return withName("SDXDefs.dat", "SDXDefs_", ".dat"); }
std::string LocalDefaultsFileName() { return withName("LocalVCDefs.dat", "LocalVCDefs_", ".dat"); }
std::string MainWindowTitle() { return withName("Velmora Click", "Velmora Click - ", ""); }
