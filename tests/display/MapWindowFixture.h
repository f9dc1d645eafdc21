// The map window as the program shows it: an MDI frame with the program's
// menu, made the application's main window, with "Tracked Clicks" in its
// client, over the fixes and sections of MapTest.
#pragma once
#include "MapFixture.h"
#include "display/ColourPalette.h"
#include "display/PlotGraph.h"
#include "display/PlotWindow.h"
#include "platform/ui/Application.h"
#include "platform/ui/ChildControls.h"
#include "platform/ui/Frame.h"
#include "platform/ui/MdiClient.h"
#include "platform/ui/WindowGrab.h"
#include "resources/MainMenu.h"

#include <memory>
#include <string>

namespace disptest {

class MapWindowTest : public MapTest {
protected:
    void SetUp() override
    {
        MapTest::SetUp();
        ColourPalette = DefaultColourPalette;
        auto frame = std::make_unique<plat::Frame>("Velmora Click", std::make_unique<plat::MdiClient>());
        frame->setMenu(res::MainMenu());
        frame->show(plat::ShowCommand::Normal);
        frame_ = frame.get();
        plat::Application::instance()->setMainWindow(std::move(frame));
    }
    void TearDown() override
    {
        plat::Application::instance()->setMainWindow(nullptr);
        Process();
        MapTest::TearDown();
    }
    // Opens the map window at 800 x 600 and lets it make its pane.
    PlotWindow& Open()
    {
        map_ = &frame_->client().createChild<PlotWindow>("Tracked Clicks");
        map_->setGeometry(0, 0, 800, 600);
        Process();
        return *map_;
    }
    void Close()
    {
        frame_->client().destroyChild(*map_);
        map_ = nullptr;
        Process();
    }
    static void Process()
    {
        for (int i = 0; i < 3; ++i)
            plat::Application::instance()->processEvents();
    }
    PlotWindow& Map() { return *map_; }
    PlotGraph& Pane() { return *map_->Graph(); }
    plat::ChildControls& Panel() { return map_->Panel(); }
    void Command(std::uint32_t id)
    {
        plat::sendMessage(map_->handle(), plat::WM_COMMAND, id, 0);
        Process();
    }
    void Grab(const std::string& name)
    {
        Process();
        EXPECT_TRUE(plat::grabWindowToPng(map_->handle(), std::string(VELMORA_BUILD_DIR) + "/" + name + ".png"))
            << name;
    }
    void Press(plat::Point p) { Pane().mouseDown({p, plat::MouseButton::Left, plat::KsLeftButton}); }
    void Move(plat::Point p) { Pane().mouseMove({p, plat::MouseButton::None, plat::KsLeftButton}); }
    void Release(plat::Point p) { Pane().mouseUp({p, plat::MouseButton::Left, 0}); }

    plat::Frame* frame_ = nullptr;
    PlotWindow* map_ = nullptr;
};

} // namespace disptest
