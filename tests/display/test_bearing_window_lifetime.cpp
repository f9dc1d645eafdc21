// Who owns the shown bearing/time display: the MDI client keeps its window
// and the window the display, so that each is destroyed exactly once
// whichever goes first, and the pane always before the frame that holds it.
#include "DisplayTestSupport.h"
#include "display/BearingTimeDisplay.h"
#include "platform/ui/Application.h"
#include "platform/ui/Frame.h"
#include "platform/ui/MdiChild.h"
#include "platform/ui/MdiClient.h"

#include <algorithm>

namespace {

using disptest::DisplayTest;

class BearingWindowLifetime : public DisplayTest {
protected:
    void SetUp() override
    {
        DisplayTest::SetUp();
        frame_ = std::make_unique<plat::Frame>("Velmora Click", std::make_unique<plat::MdiClient>());
        frame_->show(plat::ShowCommand::Normal);
    }
    void TearDown() override
    {
        frame_.reset();
        DisplayTest::TearDown();
    }
    plat::MdiClient& Client() { return frame_->client(); }
    bool Holds(const plat::MdiChild* window)
    {
        const auto children = Client().children();
        return std::find(children.begin(), children.end(), window) != children.end();
    }

    std::unique_ptr<plat::Frame> frame_;
};

TEST_F(BearingWindowLifetime, TheClientKeepsTheWindowAndTheWindowTheDisplay)
{
    BearingTimeDisplay& display = BearingTimeDisplay::Create(Client(), "Bearing Time Display");
    EXPECT_EQ(g_BearingDisplay, &display);
    ASSERT_TRUE(display.Window());
    EXPECT_TRUE(Holds(display.Window()));
    ASSERT_TRUE(display.Plot().Pane());

    // The client destroys the window: the display goes with it.
    Client().destroyChild(*display.Window());
    EXPECT_FALSE(g_BearingDisplay);
    EXPECT_TRUE(Client().children().empty());
}

TEST_F(BearingWindowLifetime, ClosedByTheUserWithNoFileOpen)
{
    BearingTimeDisplay& display = BearingTimeDisplay::Create(Client(), "Bearing Time Display");
    EXPECT_TRUE(display.Window()->close());
    plat::Application::instance()->processEvents();
    EXPECT_FALSE(g_BearingDisplay);
    EXPECT_TRUE(Client().children().empty());
}

TEST_F(BearingWindowLifetime, DeletingTheDisplayDestroysItsWindow)
{
    BearingTimeDisplay& display = BearingTimeDisplay::Create(Client(), "Bearing Time Display");
    delete &display;
    EXPECT_FALSE(g_BearingDisplay);
    EXPECT_TRUE(Client().children().empty());
}

TEST_F(BearingWindowLifetime, TheFrameGoingFirstTakesTheDisplayWithIt)
{
    BearingTimeDisplay::Create(Client(), "Bearing Time Display");
    frame_.reset();
    EXPECT_FALSE(g_BearingDisplay);
}

} // namespace
