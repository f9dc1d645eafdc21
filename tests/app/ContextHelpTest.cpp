/*
 * Feeds hand-made key and command messages to ContextHelp::Filter and checks which it swallows
 * (true) and which it lets through (false). The filter remembers earlier messages, so the order of
 * calls within a test matters, and each test starts with a fresh object.
 */
#include "app/ContextHelp.h"
#include "platform/ui/VirtualKeys.h"

#include <gtest/gtest.h>

namespace {

using plat::Message;

Message Key(std::uint32_t id, std::uint32_t key) { return {1, id, key, 1}; }
Message Command(std::uint32_t id) { return {1, plat::WM_COMMAND, id, 0}; }

TEST(ContextHelp, F1AloneIsSwallowedAndOpensNothing)
{
    ContextHelp help;
    EXPECT_TRUE(help.Filter(Key(plat::WM_KEYDOWN, plat::VK_F1)));
    EXPECT_FALSE(help.InContextHelpMode());
    EXPECT_TRUE(help.Filter(Command(2))) << "a command chosen while F1 is held";
    EXPECT_FALSE(help.Filter(Key(plat::WM_KEYUP, plat::VK_F1)));
    EXPECT_FALSE(help.Filter(Command(2)));
}

TEST(ContextHelp, ShiftF1SwallowsTheNextCommandOrEndsWithEscape)
{
    ContextHelp help;
    EXPECT_FALSE(help.Filter(Key(plat::WM_KEYDOWN, plat::VK_SHIFT)));
    EXPECT_TRUE(help.Filter(Key(plat::WM_KEYDOWN, plat::VK_F1)));
    // Neither release may end the mode: it has to last until a command or Escape arrives.
    help.Filter(Key(plat::WM_KEYUP, plat::VK_F1));
    help.Filter(Key(plat::WM_KEYUP, plat::VK_SHIFT));
    EXPECT_TRUE(help.InContextHelpMode());
    EXPECT_TRUE(help.Filter(Command(51))) << "the chosen command runs no handler";
    EXPECT_FALSE(help.InContextHelpMode());
    EXPECT_FALSE(help.Filter(Command(51)));

    // Shift gets no release in this round, so Escape has to end the mode while Shift still counts
    // as held.
    help.Filter(Key(plat::WM_KEYDOWN, plat::VK_SHIFT));
    help.Filter(Key(plat::WM_KEYDOWN, plat::VK_F1));
    help.Filter(Key(plat::WM_KEYUP, plat::VK_F1));
    EXPECT_TRUE(help.Filter(Key(plat::WM_KEYDOWN, plat::VK_ESCAPE)));
    EXPECT_FALSE(help.InContextHelpMode());
    EXPECT_FALSE(help.Filter(Key(plat::WM_KEYDOWN, plat::VK_ESCAPE))) << "Escape outside the mode is the window's";
}

} // namespace
