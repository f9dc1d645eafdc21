// The click-file life cycle as far as start-up and shut-down call it. This
// build opens no click file: opening leaves g_ClickFile empty, and with no
// file open, closing has nothing to do.
#include "app/SonadexMDIClient.h"

#include "app/OpenWavFile.h"
#include "app/SonadexApp.h"
#include "app/StandInTrace.h"

void TSonadexMDIClient::OpenClickFile(const std::string& path, bool)
{
    TraceStandInCall("OpenClickFile " + path);
}

bool TSonadexMDIClient::CloseClickFile()
{
    TraceStandInCall("CloseClickFile");
    return true;
}

void TSonadexMDIClient::CloseWavFile()
{
    TraceStandInCall("CloseWavFile");
    ::CloseWavFile();
    UpdateCaption();
    app_.ShowInputDevice();
}
