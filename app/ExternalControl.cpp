// Requests of the bulk sound-file analysis form to the main window: the
// form registers its window, and each WAV file read directly ends with a
// save of its click file and word to the form that it is finished.
#include "app/ExternalControl.h"

#include "app/MainMessages.h"
#include "app/SonadexMDIClient.h"

plat::WindowHandle g_BulkFormWindow = 0;

namespace {

enum : plat::WParam {
    BulkFileFinished = 5,
    BulkRegister = 6,
};

} // namespace

void TSonadexMDIClient::InstallExternalControl()
{
    onMessage(MainMsgBulkAnalysis, [this](plat::WParam w, plat::LParam l) { return EvExternalControl(w, l); });
}

plat::LResult TSonadexMDIClient::EvExternalControl(plat::WParam code, plat::LParam argument)
{
    switch (code) {
    case BulkFileFinished:
        CmFileSave();
        if (g_BulkFormWindow)
            plat::postMessage(g_BulkFormWindow, MainMsgBulkAnalysis, BulkFileFinished);
        break;
    case BulkRegister:
        g_BulkFormWindow = static_cast<plat::WindowHandle>(argument);
        break;
    default:
        break;   // the other requests come with the bulk analysis
    }
    return 0;
}
