// VelmoraClick's entry: reads the command line, makes the click
// identification settings and the application object, and runs it.
#include "app/CommandLine.h"
#include "app/SonadexApp.h"
#include "display/ClickServices.h"
#include "display/DisplayWindowServicesImpl.h"
#include "identification/IdentificationStart.h"
#include "model/ConfigurationName.h"

#include <fenv.h>

int main(int argc, char** argv)
{
    // Every floating-point exception stays masked for the whole run.
    fedisableexcept(FE_ALL_EXCEPT);

    const CommandLine line = ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    if (line.configurationName)
        SetConfigurationName(*line.configurationName);
    InstallDisplayClickServices();
    InstallDisplayWindowServices();
    StartIdentification();

    TSonadexApp app(argc, argv, line.startupText);
    app.SetStartupNamesLeftOut(line.namesLeftOut);
    return app.Run();
}
