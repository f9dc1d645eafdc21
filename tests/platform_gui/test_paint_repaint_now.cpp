// Windows that show progress while the GUI thread is busy paint at once,
// without the event loop running.
#include "GuiTestSupport.h"

#include "platform/core/MessageCore.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/ProgressPopup.h"
#include "platform/ui/Window.h"

#include <QApplication>
#include <QEvent>
#include <QProgressBar>

#include <gtest/gtest.h>

using namespace plat;

namespace {

class PaintCounter : public QObject {
public:
    int paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Paint) ++paints;
        return false;
    }
};

QProgressBar* shownProgressBar()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible())
            if (auto* bar = w->findChild<QProgressBar*>()) return bar;
    return nullptr;
}

const ControlTemplate kControls[] = {{101, ControlKind::Static, 7, 7, 100, 8, "Reading"}};
const DialogTemplate kTemplate{"BUSY", "Busy", 120, 30, "", 8, kControls};

} // namespace

TEST(RepaintNow, ProgressPopupPaintsEachStepWithoutTheLoop)
{
    ProgressPopup popup;
    popup.show("Loading", "Reading clicks");
    QProgressBar* bar = shownProgressBar();
    ASSERT_NE(bar, nullptr);
    PaintCounter counter;
    bar->installEventFilter(&counter);
    for (int percent : {10, 20, 30}) {
        const int before = counter.paints;
        popup.set(percent);   // no event loop runs between the steps
        EXPECT_GT(counter.paints, before) << percent;
    }
    EXPECT_EQ(bar->value(), 30);
    popup.close();
}

TEST(RepaintNow, DialogPaintsOnRequest)
{
    Dialog dialog(kTemplate);
    dialog.showModeless();
    guitest::runUntil([&] { return dialog.isOpen(); });
    QWidget* label = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->windowTitle() == "Busy") label = w;
    ASSERT_NE(label, nullptr);
    PaintCounter counter;
    label->installEventFilter(&counter);
    dialog.setText(101, "Reading section 2");
    dialog.repaintNow();
    EXPECT_GT(counter.paints, 0);
    dialog.closeDialog(IDCANCEL);
}

TEST(RepaintNow, PostedMessagesWaitUntilTheBusyCodeReturns)
{
    Application app(0, nullptr, "Busy Test");
    Window target;
    int handled = 0;
    target.onMessage(WM_USER + 7, [&](WParam, LParam) -> LResult {
        ++handled;
        return 0;
    });
    ProgressPopup popup;
    ASSERT_TRUE(postMessage(target.handle(), WM_USER + 7));
    popup.show("Loading", "Reading clicks");   // gets the pop-up on screen, inside the busy code
    popup.set(50);
    EXPECT_EQ(handled, 0);
    EXPECT_TRUE(guitest::runUntil([&] { return handled == 1; }));
    popup.close();
}
