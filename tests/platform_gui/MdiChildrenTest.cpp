// MDI children as a desktop user handles them: a child made active (by a
// click on its title bar, from the Window list, with Ctrl+Tab, or as it
// opens) gives the keyboard focus to its content, and keys that the
// content does not take reach the client's own key handling; Cascade
// leaves every child large and inside the client.
#include "GuiTestSupport.h"
#include "tests/support/DesktopInput.h"

#include "platform/ui/Application.h"
#include "platform/ui/Frame.h"
#include "platform/ui/MdiChild.h"
#include "platform/ui/MdiClient.h"
#include "platform/ui/MdiChildPlacement.h"
#include "platform/ui/PaintWindow.h"
#include "platform/ui/StandardCommands.h"
#include "platform/ui/VirtualKeys.h"

#include <QMainWindow>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

using namespace plat;

namespace {

const MenuEntry kMenu[] = {
    {MenuEntry::Popup, 0, "&Window", "", MenuEntry::WindowList},
    {MenuEntry::Item, CmCascadeChildren, "&Cascade"},
    {MenuEntry::Item, CmTileChildren, "&Tile"},
    {MenuEntry::End},
};

using KeyLog = std::vector<std::string>;

// A pane that takes the keys itself, as a plot does.
class KeyPane : public PaintWindow {
public:
    KeyPane(Window& parent, KeyLog& log, std::string name) : PaintWindow(&parent), log_(log), name_(std::move(name)) {}
    bool keyDown(std::uint32_t key, unsigned, bool) override
    {
        log_.push_back(name_ + ":" + std::to_string(key));
        return true;
    }

private:
    KeyLog& log_;
    std::string name_;
};

// A child whose content holds a pane that takes keys, or only a plain
// window that takes none.
class KeyChild : public MdiChild {
public:
    KeyChild(MdiClient& client, const std::string& title, KeyLog& log, bool withPane)
        : MdiChild(client, title)
    {
        if (withPane) {
            pane_ = std::make_unique<KeyPane>(clientWindow(), log, title);
            pane_->setGeometry(0, 0, 200, 120);
            pane_->show();
        }
    }

private:
    std::unique_ptr<KeyPane> pane_;
};

class MdiChildrenTest : public ::testing::Test {
protected:
    MdiChildrenTest() : app_(0, nullptr, "MDI Test")
    {
        auto client = std::make_unique<MdiClient>();
        client->onMessage(WM_KEYDOWN, [this](WParam key, LParam) {
            log_.push_back("client:" + std::to_string(key));
            return LResult{0};
        });
        auto frame = std::make_unique<Frame>("MDI Test", std::move(client));
        frame->setMenu(kMenu);
        frame_ = frame.get();
        app_.setMainWindow(std::move(frame));
        frame_->show(ShowCommand::Normal);
        guitest::widgetOf(frame_->handle())->resize(1024, 640);
        guitest::runFor(std::chrono::milliseconds(50));
    }

    MdiClient& client() { return frame_->client(); }
    KeyChild& addChild(const std::string& title, bool withPane, Rect place)
    {
        auto& child = client().createChild<KeyChild>(title, log_, withPane);
        child.setGeometry(place.left, place.top, place.width(), place.height());
        return child;
    }
    static QMdiSubWindow& sub(const MdiChild& child) { return *static_cast<QMdiSubWindow*>(guitest::widgetOf(child.handle())); }

    QAction* windowListEntry(const std::string& title)
    {
        QMenu* menu = nullptr;
        for (QAction* action : guitest::widgetOf(frame_->handle())->findChildren<QMenuBar*>().front()->actions())
            if (action->text() == "&Window")
                menu = action->menu();
        if (!menu)
            return nullptr;
        emit menu->aboutToShow();
        for (QAction* action : menu->actions())
            if (action->text().endsWith(QString::fromStdString(" " + title)))
                return action;
        return nullptr;
    }

    // The keys the desktop delivers after the child became active: to the
    // widget with the focus, which lies in that child.
    KeyLog keysIn(MdiChild& child)
    {
        log_.clear();
        EXPECT_EQ(client().activeChild(), &child);
        QWidget* focus = QApplication::focusWidget();
        EXPECT_TRUE(focus && sub(child).widget() && sub(child).widget()->isAncestorOf(focus))
            << (focus ? focus->metaObject()->className() : "no focus");
        for (int key : {Qt::Key_PageDown, Qt::Key_Left})
            desktop::PressKey(key);
        return log_;
    }

    Application app_;
    Frame* frame_ = nullptr;
    KeyLog log_;
};

const KeyLog kToPlot{"Plot:" + std::to_string(VK_NEXT), "Plot:" + std::to_string(VK_LEFT)};
const KeyLog kToClient{"client:" + std::to_string(VK_NEXT), "client:" + std::to_string(VK_LEFT)};

TEST_F(MdiChildrenTest, TheActivatedChildsContentTakesTheKeysAndTheClientTheRest)
{
    KeyChild& plot = addChild("Plot", true, {0, 0, 400, 260});
    KeyChild& plain = addChild("Plain", false, {420, 0, 820, 260});
    KeyChild& other = addChild("Other", true, {0, 280, 400, 540});
    // The newest child is active as it opens, its content with the focus.
    EXPECT_EQ(keysIn(other), (KeyLog{"Other:" + std::to_string(VK_NEXT), "Other:" + std::to_string(VK_LEFT)}));

    ASSERT_TRUE(desktop::ClickTitleBar(sub(plot)));
    EXPECT_EQ(keysIn(plot), kToPlot) << "title bar";
    ASSERT_TRUE(desktop::ClickTitleBar(sub(plain)));
    EXPECT_EQ(keysIn(plain), kToClient) << "a child that takes no keys passes them on";

    QAction* entry = windowListEntry("Plot");
    ASSERT_TRUE(entry);
    entry->trigger();
    EXPECT_EQ(keysIn(plot), kToPlot) << "Window list";

    // Ctrl+Tab walks the children until the plot is active again.
    for (int i = 0; i < 3 && client().activeChild() != &plot; ++i)
        ASSERT_TRUE(desktop::PressCtrlTab());
    EXPECT_EQ(keysIn(plot), kToPlot) << "Ctrl+Tab";
    (void)plain;
}

// Cascade: each child as large as the client allows with the steps of the
// cascade, all inside, each one step below and right of the one before, a
// maximised one restored and an icon left alone.
TEST_F(MdiChildrenTest, CascadeKeepsEachChildLargeAndInsideTheClient)
{
    for (const auto& [w, h] : {std::pair{1600, 1000}, std::pair{1024, 640}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        guitest::widgetOf(frame_->handle())->resize(w, h);
        guitest::runFor(std::chrono::milliseconds(50));
        while (!client().children().empty())
            client().destroyChild(*client().children().back());
        std::vector<MdiChild*> children;
        for (const char* title : {"A", "B", "C", "D", "E"})
            children.push_back(&addChild(title, true, {10, 10, 150, 110}));
        children[1]->maximize();
        MdiChild& icon = addChild("Icon", false, {0, 0, 200, 100});
        icon.minimize();
        guitest::runFor(std::chrono::milliseconds(20));
        frame_->routeCommand(CmCascadeChildren);
        guitest::runFor(std::chrono::milliseconds(20));

        const int cw = client().width();
        const int ch = client().height();
        std::vector<Rect> places;
        for (MdiChild* child : children) {
            EXPECT_FALSE(child->isMaximized()) << child->title();
            places.push_back(mdiChildRect(*child));
        }
        EXPECT_TRUE(icon.isMinimized());
        std::sort(places.begin(), places.end(), [](const Rect& a, const Rect& b) { return a.left < b.left; });
        const int step = places[1].left - places[0].left;
        EXPECT_GT(step, 10);
        for (std::size_t i = 0; i < places.size(); ++i) {
            const Rect& r = places[i];
            EXPECT_EQ(r.left, static_cast<int>(i) * step);
            EXPECT_EQ(r.top, static_cast<int>(i) * step);
            EXPECT_EQ(r.width(), cw - 4 * step);
            EXPECT_EQ(r.height(), ch - 4 * step);
            EXPECT_LE(r.right, cw);
            EXPECT_LE(r.bottom, ch);
        }
    }
}

} // namespace
