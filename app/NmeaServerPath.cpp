// "NMEASvr.dat": the NMEA server's command line, one line in the settings folder.
#include "app/DdeLinks.h"
#include "app/SonadexMDIClient.h"
#include "display/TrackerOptions.h"

#include "platform/files/BoundedLine.h"
#include "platform/files/SettingsFolder.h"

#include <fstream>

std::string g_NmeaServerPath;

namespace {

constexpr std::size_t kPathLimit = 259;

} // namespace

bool ReadNmeaServerPath()
{
    std::ifstream file(plat::settingsFile("NMEASvr.dat"), std::ios::binary);
    std::string line;
    if (!file || !plat::readBoundedLine(file, line, kPathLimit))
        return false;
    g_NmeaServerPath = line;
    return true;
}

bool WriteNmeaServerPath()
{
    std::ofstream file(plat::settingsFile("NMEASvr.dat"), std::ios::binary | std::ios::trunc);
    file << g_NmeaServerPath << '\n';
    file.close();
    return static_cast<bool>(file);
}

void TSonadexMDIClient::CmTrackerOptions()
{
    std::string path = g_NmeaServerPath;
    if (RunTrackerOptions(handle(), path) && path != g_NmeaServerPath) {
        g_NmeaServerPath = path;
        WriteNmeaServerPath();
    }
}
