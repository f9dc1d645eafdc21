#include "acquisition/AdcPipeProgram.h"

#include "acquisition/ShowMessageBox.h"
#include "model/FixedText.h"
#include "platform/core/MessageCore.h"
#include "platform/system/CommandLine.h"

#include <chrono>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr int WindowLooks = 50;
constexpr std::chrono::milliseconds LookInterval(100);

} // namespace

std::optional<plat::RemoteWindow> FindAdcPipeWindow()
{
    return plat::findWindowAnyProcess("", AdcPipeWindowTitle);
}

bool FindOrStartAdcPipe(const PipeSettings& settings)
{
    if (FindAdcPipeWindow())
        return true;
    const std::string commandLine = FixedText(settings.programName);
    if (!plat::startCommandLine(commandLine)) {
        ShowMessageBox(0, "Can't find ADC Pipe Programme", "Error", 0);
        return false;
    }
    for (int look = 0; look < WindowLooks; ++look) {
        // Waiting handles what other threads send here, so a query of the
        // detection thread is not held up by the pipe program's start.
        plat::waitFor([] { return false; }, LookInterval);
        // The window of another process cannot be minimised from here; the
        // pipe program starts minimised by itself.
        if (FindAdcPipeWindow())
            return true;
    }
    ShowMessageBox(0, "Can't find ADC Pipe Window", "Error", 0);
    return false;
}
