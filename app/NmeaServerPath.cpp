// "NMEASvr.dat": the NMEA server's command line, one line in the settings folder.
#include "app/DdeLinks.h"
#include "app/SonadexMDIClient.h"
#include "display/TrackerOptions.h"

#include "model/WriteFailure.h"
#include "platform/core/Seams.h"
#include "platform/files/BoundedLine.h"
#include "platform/files/SettingsFolder.h"

#include <fstream>

std::string g_NmeaServerPath;

namespace {

constexpr std::size_t kPathLimit = 259;
constexpr const char* kFileName = "NMEASvr.dat";

} // namespace

// The line is read into a local first, so a missing file or a failed read leaves g_NmeaServerPath
// as it was.
bool ReadNmeaServerPath()
{
    std::ifstream file(plat::settingsFile(kFileName), std::ios::binary);
    std::string line;
    if (!file || !plat::readBoundedLine(file, line, kPathLimit))
        return false;
    g_NmeaServerPath = line;
    return true;
}

bool WriteNmeaServerPath()
{
    std::ofstream file(plat::settingsFile(kFileName), std::ios::binary | std::ios::trunc);
    file << g_NmeaServerPath << '\n';
    // Closing flushes the buffer, so a write that fails only then still shows in the stream's
    // state. A file that could not be opened gives false as well.
    file.close();
    return static_cast<bool>(file);
}

void TSonadexMDIClient::CmTrackerOptions()
{
    // The dialog works on a copy, and the file is written only when the path really changed. The
    // new path is in force before the write, whatever its outcome.
    std::string path = g_NmeaServerPath;
    if (RunTrackerOptions(handle(), path) && path != g_NmeaServerPath) {
        g_NmeaServerPath = path;
        plat::messageBoxes(handle(), UnlessWritten(WriteNmeaServerPath(), plat::settingsFile(kFileName)));
    }
}
