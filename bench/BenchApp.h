// The toolkit's application the benchmarks' windows and texts need,
// offscreen unless told otherwise.
#pragma once
#include "app/ProgramShellImpl.h"
#include "app/SessionWindows.h"
#include "platform/ui/Application.h"

#include <cstdlib>

namespace benchapp {

// Made on first use and never deleted: at exit the toolkit's own statics may
// already be gone.
inline plat::Application& App()
{
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    static plat::Application* app = [] {
        auto* made = new plat::Application(0, nullptr, "Velmora Click");
        // The event database tells the program's windows what it does, and
        // the windows reach the program's shell.
        InstallSessionWindows();
        InstallProgramShell();
        return made;
    }();
    return *app;
}

} // namespace benchapp
