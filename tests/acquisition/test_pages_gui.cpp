/*
 * Creates the one application object the GUI tests share on the first call and returns it on later
 * ones. A test environment registered during static initialisation destroys it after the last
 * test.
 */
#include "test_pages_gui.h"

#include "platform/core/Seams.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

std::unique_ptr<plat::Application> g_app;

class PagesGuiEnvironment : public ::testing::Environment {
public:
    void TearDown() override { g_app.reset(); }
};

const bool g_registered = (::testing::AddGlobalTestEnvironment(new PagesGuiEnvironment), true);

} // namespace

plat::Application& PagesTestApplication()
{
    (void)g_registered;
    // An instance made elsewhere is returned as it is; g_app then stays empty.
    if (plat::Application* existing = plat::Application::instance())
        return *existing;
    static int argc = 1;
    static char name[] = "acquisition_tests";
    static char* argv[] = {name, nullptr};
    g_app = std::make_unique<plat::Application>(argc, argv, "Velmora Click");
    // Message boxes stay headless: a later test must never wait on a real one.
    plat::installUiServices(nullptr);
    plat::installProgress(nullptr);
    return *g_app;
}
