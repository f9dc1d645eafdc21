#include "app/DdeLinks.h"

#include "app/StandInTrace.h"
#include "platform/files/SettingsFolder.h"

#include <fstream>

std::string g_NmeaServerPath;

bool InitDde()
{
    TraceStandInCall("InitDde");
    return true;
}

bool ReadNmeaServerPath()
{
    std::ifstream file(plat::settingsFile("NMEASvr.dat"));
    std::string line;
    if (!file || !std::getline(file, line))
        return false;
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    g_NmeaServerPath = line.substr(0, 259);
    return true;
}
