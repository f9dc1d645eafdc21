// One application object for the GUI tests of the settings pages, the
// filter dialog and its plots; made on first use and kept to the end.
#pragma once
#include "platform/ui/Application.h"

#include <memory>

inline plat::Application& PagesTestApplication()
{
    static int argc = 1;
    static char name[] = "acquisition_tests";
    static char* argv[] = {name, nullptr};
    if (plat::Application* existing = plat::Application::instance())
        return *existing;
    static std::unique_ptr<plat::Application> app = std::make_unique<plat::Application>(argc, argv, "Velmora Click");
    return *app;
}
