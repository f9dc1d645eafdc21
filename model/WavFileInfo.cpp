/*
 * Loads and stores the search settings in one section of the main ini file, making a new IniFile
 * object for each call. Reading passes the record's present values as defaults, so the constructor
 * has to set alternateLocation before it calls ReadWavFileInfo.
 */
#include "model/WavFileInfo.h"

#include "model/ConfigurationName.h"
#include "model/SettingsBlocks.h"
#include "platform/files/IniFile.h"
#include "platform/files/SettingsFolder.h"

namespace {

const char kSection[] = "WAVFileInfo";

plat::IniFile mainIniFile() { return plat::IniFile(plat::settingsFile(IniFileName())); }

} // namespace

WAVFileInfo::WAVFileInfo() : alternateLocation(DefaultClickFolder())
{
    ReadWavFileInfo(*this);
}

void ReadWavFileInfo(WAVFileInfo& info)
{
    const plat::IniFile ini = mainIniFile();
    info.search = ini.readInt(kSection, "search", info.search ? 1 : 0) != 0;
    info.alternateLocation = ini.readString(kSection, "AlternateLocation", info.alternateLocation);
    info.searchSubFolders = ini.readInt(kSection, "searchSubFolders", info.searchSubFolders ? 1 : 0) != 0;
}

bool WriteWavFileInfo(const WAVFileInfo& info)
{
    plat::IniFile ini = mainIniFile();
    bool written = ini.writeInt(kSection, "search", info.search ? 1 : 0);
    // The write stands left of `&& written`, so a key that failed does not keep the later ones
    // from being tried.
    written = ini.writeString(kSection, "AlternateLocation", info.alternateLocation) && written;
    written = ini.writeInt(kSection, "searchSubFolders", info.searchSubFolders ? 1 : 0) && written;
    return written;
}
