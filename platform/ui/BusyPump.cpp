#include "platform/ui/private/BusyPump.h"

#include "platform/ui/DisplayLossWatch.h"
#include "platform/ui/private/GuiThread.h"

#include <QCoreApplication>

#include <algorithm>
#include <QEvent>
#include <QEventLoop>
#include <QPointer>
#include <QWidget>

#include <vector>

namespace plat {
namespace {

// Takes the close requests of top-level windows, and the toolkit's quit
// (which would ask every window to close), while it is installed.
class CloseHold : public QObject {
public:
    CloseHold() { QCoreApplication::instance()->installEventFilter(this); }
    ~CloseHold() override
    {
        QCoreApplication::instance()->removeEventFilter(this);
        // Asked again from the event loop: within another busy pump they
        // are held once more.
        for (const QPointer<QWidget>& window : held_)
            runOnGuiThread([window] {
                if (window && window->isVisible())
                    window->close();
            });
        if (quit_)
            runOnGuiThread([] {
                QEvent quit(QEvent::Quit);
                QCoreApplication::sendEvent(QCoreApplication::instance(), &quit);
            });
    }
    CloseHold(const CloseHold&) = delete;
    CloseHold& operator=(const CloseHold&) = delete;

protected:
    bool eventFilter(QObject* receiver, QEvent* event) override
    {
        if (event->type() == QEvent::Quit && receiver == QCoreApplication::instance()) {
            quit_ = true;
            event->ignore();
            return true;
        }
        if (event->type() != QEvent::Close || !receiver->isWidgetType())
            return false;
        auto* window = static_cast<QWidget*>(receiver);
        if (!window->isWindow())
            return false;
        event->ignore();
        if (std::find(held_.begin(), held_.end(), window) == held_.end())
            held_.emplace_back(window);
        return true;
    }

private:
    std::vector<QPointer<QWidget>> held_;
    bool quit_ = false;
};

} // namespace

void pumpWhileBusy()
{
    if (!QCoreApplication::instance() || displayLost())
        return;
    MessagePumpHold hold;
    CloseHold closes;
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

} // namespace plat
