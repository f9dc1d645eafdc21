// The arrow keys on the plot pane, on a clock the test drives: a held key
// steps through the clicks at most once per repeat interval, however fast
// the auto-repeat comes, and the handler never waits inside itself.
#include "BearingWindowFixture.h"
#include "platform/core/Clock.h"
#include "platform/ui/VirtualKeys.h"

namespace {

using disptest::BearingWindowTest;
using disptest::ClickSpec;

class KeysTest : public BearingWindowTest {
protected:
    void SetUp() override
    {
        BearingWindowTest::SetUp();
        clock_ = std::make_shared<plat::ManualClock>(1000000);
        previousClock_ = plat::installClock(clock_);
        std::vector<ClickSpec> clicks;
        for (std::uint32_t i = 0; i < 40; ++i)
            clicks.push_back({kRate / 2 + i * kRate / 4, 60.0 + i, 1});
        Section(30, clicks);
        Show();
    }
    void TearDown() override
    {
        BearingWindowTest::TearDown();
        plat::installClock(previousClock_);
    }
    // Holds the key for that long with the desktop's auto-repeat every 30 ms
    // (sent on by the main window, as WM_KEYDOWN messages), then lets it go;
    // gives the clicks selected one after another.
    std::vector<OldClick*> Hold(std::uint32_t key, std::uint32_t ms)
    {
        std::vector<OldClick*> steps;
        auto note = [&] {
            if (Plot().SelectedClick() && (steps.empty() || steps.back() != Plot().SelectedClick()))
                steps.push_back(Plot().SelectedClick());
        };
        for (std::uint32_t t = 0; t < ms; t += 30) {
            plat::sendMessage(Pane().handle(), plat::WM_KEYDOWN, key, t ? plat::KeyWasDown : 0);
            note();
            clock_->advance(30);
            Process();
            note();
        }
        plat::sendMessage(Pane().handle(), plat::WM_KEYUP, key, 0);
        // Nothing pending fires after the key is up.
        clock_->advance(3000);
        Process();
        note();
        return steps;
    }

    std::shared_ptr<plat::ManualClock> clock_;

private:
    std::shared_ptr<plat::Clock> previousClock_;
};

TEST_F(KeysTest, AHeldKeyStepsOncePerInterval)
{
    Command(110);   // slow: one step a second
    const auto steps = Hold(plat::VK_RIGHT, 3500);
    const auto clicks = Clicks();
    // Steps at 0, 1, 2 and 3 s: the first four clicks, in order.
    ASSERT_EQ(steps.size(), 4u);
    for (std::size_t i = 0; i < steps.size(); ++i)
        EXPECT_EQ(steps[i], clicks[i]);

    // The medium speed steps every half second; left goes back.
    Command(109);
    const auto back = Hold(plat::VK_LEFT, 1200);
    ASSERT_EQ(back.size(), 3u);
    EXPECT_EQ(back[0], clicks[2]);
    EXPECT_EQ(back[2], clicks[0]);
}

TEST_F(KeysTest, KeysInThePaneTakeTheSameWay)
{
    Command(110);
    Pane().keyDown(plat::VK_RIGHT, 0, false);
    EXPECT_EQ(Plot().SelectedClick(), Clicks()[0]);
    Pane().keyDown(plat::VK_RIGHT, 0, true);   // too soon: kept for later
    EXPECT_EQ(Plot().SelectedClick(), Clicks()[0]);
    clock_->advance(1000);
    Process();
    EXPECT_EQ(Plot().SelectedClick(), Clicks()[1]);
    Pane().keyUp(plat::VK_RIGHT, 0);
    // A new press after the key was let go steps at once.
    Pane().keyDown(plat::VK_RIGHT, 0, false);
    EXPECT_EQ(Plot().SelectedClick(), Clicks()[2]);
}

TEST_F(KeysTest, StepsStayInTheSelectionAndAmongTheShownClicks)
{
    Command(108);   // fast: no interval
    const auto clicks = Clicks();
    const plat::Point from = At(*clicks[10]), to = At(*clicks[13]);
    Drag({from.x - 4, from.y - 4}, {to.x + 4, to.y + 4});
    Tap(At(*clicks[13]));
    ASSERT_EQ(Plot().SelectedClick(), clicks[13]);
    // An echo inside the mark is passed over while echoes are hidden.
    clicks[12]->HeaderSet(1).Flags = ClickFlagEcho;
    g_DisplayParams.showEchoes = 0;
    const auto steps = Hold(plat::VK_LEFT, 300);
    ASSERT_EQ(steps.size(), 2u);
    EXPECT_EQ(steps[0], clicks[11]);
    EXPECT_EQ(steps[1], clicks[10]);   // and no further: the next is outside the mark
}

} // namespace
