// The one application object of the identification tests: windows, pages
// and pictures need the toolkit's application.
#include "platform/ui/Application.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

class IdentificationEnvironment : public ::testing::Environment {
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
    ::testing::AddGlobalTestEnvironment(new IdentificationEnvironment);

} // namespace
