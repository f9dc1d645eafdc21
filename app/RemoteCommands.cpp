// What other programs ask of the main window through the acquisition
// thread's hidden window ("DetectorCommandMessage" becomes
// MainMsgDetectorCommand: start, stop, restore, quit), the application
// mode for MainMsgDetectorStatus, and the effort database's state
// (MainMsgDbStatus) in the frame's message bar.
#include "app/DatabaseStatusText.h"
#include "app/MainMessages.h"
#include "app/SonadexApp.h"
#include "app/SonadexMDIClient.h"
#include "model/CommandIds.h"
#include "platform/ui/FrameShow.h"
#include "platform/ui/StatusBar.h"

namespace {

enum RemoteCommand : plat::WParam { RemoteStart = 1, RemoteStop = 2, RemoteRestore = 3, RemoteQuit = 4 };

} // namespace

plat::LResult TSonadexMDIClient::EvRemoteCommand(plat::WParam command, plat::LParam)
{
    switch (command) {
    case RemoteStart:
        plat::postMessage(handle(), plat::WM_COMMAND, CmStartId);
        return 1;
    case RemoteStop:
        plat::postMessage(handle(), plat::WM_COMMAND, CmStopId);
        return 1;
    case RemoteRestore:
        if (plat::Frame* frame = app_.MainFrame()) {
            if (plat::isFrameMinimised(*frame))
                plat::restoreFrame(*frame);
            plat::bringFrameToFront(*frame);
        }
        return 1;
    case RemoteQuit:
        EndWhenPossible(0);
        return 1;
    default:
        return 0;
    }
}

plat::LResult TSonadexMDIClient::EvRemoteStatus(plat::WParam, plat::LParam) { return app_.GetMode(); }

plat::LResult TSonadexMDIClient::EvDatabaseStatus(plat::WParam code, plat::LParam)
{
    if (plat::Frame* frame = app_.MainFrame())
        frame->statusBar().setMessage(DatabaseStatusText(code));
    return 0;
}
