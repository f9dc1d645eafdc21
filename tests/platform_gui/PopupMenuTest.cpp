// Pop-up menus shown at a point of a window: the items as given, the
// chosen id back (0 when dismissed), posting it to a target, and the
// chooser that answers for the user in tests of the program.
#include "GuiTestSupport.h"

#include "platform/gdi/ImageSurface.h"
#include "platform/ui/Application.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/PopupMenu.h"
#include "platform/ui/Window.h"

#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QMenu>
#include <QTimer>

#include <gtest/gtest.h>

using namespace plat;

namespace {

class CommandLog : public MessageWindow {
public:
    CommandLog() { create("Command log"); }
    LResult handleMessage(std::uint32_t id, WParam wParam, LParam) override
    {
        if (id == WM_COMMAND)
            commands.push_back(static_cast<std::uint32_t>(wParam));
        return 0;
    }
    std::vector<std::uint32_t> commands;
};

class PopupMenuTest : public ::testing::Test {
protected:
    PopupMenuTest()
    {
        menu_.append(1571, "&Energy", true);
        menu_.append(1572, "&Bearing");
        menu_.appendSeparator();
        menu_.append(1573, "&Narrow Band Rejection", false, true);
        window_.show();
    }

    // Once the menu is up: what it shows, then keys pressed in it.
    void whenShown(std::vector<int> keys)
    {
        QTimer::singleShot(50, [this, keys] {
            auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (!popup)
                return;
            for (QAction* action : popup->actions())
                shown_.push_back(action->isSeparator() ? std::string("-")
                                                       : action->text().toStdString() +
                                                             (action->isChecked() ? " [x]" : "") +
                                                             (action->isEnabled() ? "" : " [grey]"));
            for (int key : keys) {
                QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
                QCoreApplication::sendEvent(popup, &press);
            }
        });
    }

    Application app_{0, nullptr, "Popup Menu Test"};
    Window window_;
    PopupMenu menu_;
    std::vector<std::string> shown_;
};

TEST_F(PopupMenuTest, ShowsTheItemsAndReturnsTheChosenId)
{
    whenShown({Qt::Key_Down, Qt::Key_Down, Qt::Key_Return});
    EXPECT_EQ(menu_.track(window_.handle(), {10, 20}), 1572u);
    EXPECT_EQ(shown_, (std::vector<std::string>{"&Energy [x]", "&Bearing", "-", "&Narrow Band Rejection [grey]"}));

    whenShown({Qt::Key_Escape});
    EXPECT_EQ(menu_.track(window_.handle(), {10, 20}), 0u);
}

TEST_F(PopupMenuTest, TrackAndPostSendsTheChoiceToTheTarget)
{
    CommandLog log;
    whenShown({Qt::Key_Down, Qt::Key_Return});
    EXPECT_EQ(menu_.trackAndPost(window_.handle(), {5, 5}, log.handle()), 1571u);
    whenShown({Qt::Key_Escape});
    EXPECT_EQ(menu_.trackAndPost(window_.handle(), {5, 5}, log.handle()), 0u);
    ASSERT_TRUE(guitest::runUntil([&] { return !log.commands.empty(); }));
    guitest::runFor(std::chrono::milliseconds(20));
    EXPECT_EQ(log.commands, std::vector<std::uint32_t>{1571});
}

// The chooser answers without a menu on the screen, and can choose only
// what the user could.
TEST_F(PopupMenuTest, ChooserAnswersForTheUser)
{
    std::uint32_t answer = 0;
    std::size_t offered = 0;
    auto previous = PopupMenu::setChooser([&](const std::vector<PopupItem>& items) {
        offered = items.size();
        return answer;
    });
    const struct {
        std::uint32_t answer, chosen;
    } cases[] = {{1572, 1572}, {1573, 0} /* greyed */, {9999, 0} /* not in the menu */, {0, 0}};
    for (const auto& c : cases) {
        answer = c.answer;
        EXPECT_EQ(menu_.track(window_.handle(), {0, 0}), c.chosen) << c.answer;
    }
    EXPECT_EQ(offered, 4u);
    PopupMenu::setChooser(previous);
}

// An item with a picture shows that image of the list in front of its text;
// an index outside the list shows none.
TEST_F(PopupMenuTest, ItemsCarryTheirPicture)
{
    auto images = std::make_shared<ImageList>(16, 16);
    ImageSurface picture(16, 16);
    picture.context().fillRect(Rect{2, 2, 14, 14}, BrushStyle{colours::Red, BrushSolid});
    images->addMasked(picture, colours::White);
    PopupMenu menu;
    menu.appendWithImage(301, "Colour &1", images, 0, true);
    menu.appendWithImage(302, "Colour &2", images, 5);
    EXPECT_EQ(menu.items()[0].image, 0);
    EXPECT_EQ(menu.items()[0].images, images);

    std::vector<QImage> icons;
    QTimer::singleShot(50, [&] {
        auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!popup)
            return;
        for (QAction* action : popup->actions())
            icons.push_back(action->icon().pixmap(16, 16).toImage());
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QCoreApplication::sendEvent(popup, &escape);
    });
    EXPECT_EQ(menu.track(window_.handle(), {10, 10}), 0u);
    ASSERT_EQ(icons.size(), 2u);
    ASSERT_FALSE(icons[0].isNull());
    EXPECT_EQ(icons[0].pixelColor(8, 8), QColor(Qt::red));
    EXPECT_EQ(icons[0].pixelColor(0, 0).alpha(), 0);
    EXPECT_TRUE(icons[1].isNull());
}

} // namespace
