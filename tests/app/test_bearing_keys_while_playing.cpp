// An arrow key pressed while the main window still plays a single click is
// kept, not waited for: the key handler returns at once, and the step
// follows once the click has played.
#include "AppTestSupport.h"

#include "app/SonadexMDIClient.h"
#include "display/BearingTimeDisplay.h"
#include "model/OldClick.h"
#include "platform/ui/MdiChild.h"
#include "platform/ui/PaintWindow.h"
#include "platform/ui/VirtualKeys.h"

namespace {

class KeysWhilePlaying : public AppFixture {};

TEST_F(KeysWhilePlaying, AKeyWaitsForTheClickToEndWithoutWaitingInside)
{
    auto app = StartApp();
    TSonadexMDIClient& client = *app->MDIClient();
    BearingTimeDisplay& display = BearingTimeDisplay::Create(client, "Bearing Time Display");
    display.Window()->setGeometry(0, 0, 900, 400);
    for (std::uint32_t i = 1; i <= 3; ++i) {
        OldClick* click = OldClick::OldClickFromFile(0);
        ClickHeader& header = click->HeaderSet(1);
        header.StartSample = i * 44100;
        header.Samples = 400;
        header.Peak0 = header.Peak1 = 4000;
        click->LinkAsNewest();
    }
    display.FindVisibleRange();
    ASSERT_TRUE(RunUntil(*app, [&] { return display.Plot().ClientRect().width() > 100; }));
    const plat::WindowHandle pane = display.Plot().Pane()->handle();

    client.ClickPlaying = true;
    plat::sendMessage(pane, plat::WM_KEYDOWN, plat::VK_RIGHT, 1);
    EXPECT_EQ(display.Plot().SelectedClick(), nullptr);
    EXPECT_FALSE(RunUntil(*app, [&] { return display.Plot().SelectedClick() != nullptr; },
                          std::chrono::milliseconds(200)));
    client.ClickPlaying = false;
    EXPECT_TRUE(RunUntil(*app, [&] { return display.Plot().SelectedClick() == OldClick::Oldest(); }));

    delete &display;
    OldClick::DeleteAll();
}

} // namespace
