// Controls placed on a window's client area: an edit taking the focus is
// told to the notice handler every time, from another control as from the
// window's own activation.
#include "GuiTestSupport.h"

#include "platform/ui/ChildControls.h"
#include "platform/ui/Window.h"

#include <QApplication>
#include <QLineEdit>

#include <gtest/gtest.h>

#include <utility>
#include <vector>

using namespace plat;
using namespace std::chrono_literals;

namespace {

// Puts two edits on a window, moves the focus between them, then to another window and back, and
// compares the notices gathered in told. Each notice comes with the id given to addEdit, so the
// list shows which edit took the focus and in what order.
TEST(ChildControls, AnEditTakingTheFocusIsToldEveryTime)
{
    Window window(nullptr, "Controls");
    window.resize(300, 120);
    ChildControls controls(window.handle(), window.handle());
    controls.addEdit(1, "one", {10, 10, 100, 24});
    controls.addEdit(2, "two", {10, 50, 100, 24});
    std::vector<std::pair<int, ControlNotice>> told;
    controls.setNoticeHandler([&](int id, ControlNotice notice) { told.emplace_back(id, notice); });
    window.show();
    QWidget* widget = guitest::widgetOf(window.handle());
    QApplication::setActiveWindow(widget);
    guitest::runFor(30ms);
    const QList<QLineEdit*> edits = widget->findChildren<QLineEdit*>();
    ASSERT_EQ(edits.size(), 2);
    // The edits are told apart by their text, so the order in which findChildren lists them does
    // not matter.
    QLineEdit* first = edits[0]->text() == "one" ? edits[0] : edits[1];
    QLineEdit* second = first == edits[0] ? edits[1] : edits[0];

    first->setFocus(Qt::TabFocusReason);
    second->setFocus(Qt::MouseFocusReason);
    guitest::runFor(10ms);
    EXPECT_EQ(told, (std::vector<std::pair<int, ControlNotice>>{{1, ControlNotice::Focused},
                                                                 {2, ControlNotice::Focused}}));

    // Emptied so that only the return to the window counts. The second edit had the focus when the
    // window lost activation and gets it back with it, hence one more notice for id 2.
    told.clear();
    Window other(nullptr, "Other");
    other.show();
    QApplication::setActiveWindow(guitest::widgetOf(other.handle()));
    QApplication::setActiveWindow(widget);
    guitest::runFor(10ms);
    EXPECT_EQ(told, (std::vector<std::pair<int, ControlNotice>>{{2, ControlNotice::Focused}}));
}

} // namespace
