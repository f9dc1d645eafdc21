/*
 * Passes two requests on to the program's shell; the filters command is sent only when a main
 * window exists, otherwise nothing happens.
 */
#include "identification/MainWindowActions.h"

#include "display/OfflineTrainId.h"
#include "model/CommandIds.h"
#include "platform/core/MessageCore.h"
#include "session/ProgramShell.h"

void PumpWaitingMessagesViaClient() { PumpRunMessages(); }

void PostFiltersCommand()
{
    if (const plat::WindowHandle main = programShell().MainWindow())
        plat::sendMessage(main, plat::WM_COMMAND, CmOfflineFiltersId, 0);
}
