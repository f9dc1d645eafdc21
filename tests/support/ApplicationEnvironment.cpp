// The one application object of a test program whose windows, pages, texts
// and pictures need the toolkit's application (added to it in
// tests/CMakeLists.txt).
#include "platform/ui/Application.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

class ApplicationEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        if (!plat::Application::instance())
            app_ = std::make_unique<plat::Application>(0, nullptr, "Velmora Click");
    }
    void TearDown() override { app_.reset(); }

private:
    std::unique_ptr<plat::Application> app_;
};

[[maybe_unused]] ::testing::Environment* const environment =
    ::testing::AddGlobalTestEnvironment(new ApplicationEnvironment);

} // namespace
